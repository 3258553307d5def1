/*
 * Turns JSON text into dotted keys with text values and stores them in Config. A file is checked,
 * read whole and parsed before the first entry is handed out, so a failure in those stages leaves
 * the settings as they were. loadConfigFile feeds loadConfigText, which stores what configEntries
 * delivers.
 */
#include "engine/core/config_file.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/json_input.h"
#include "platform/config.h"
#include "platform/log.h"

namespace ts {
namespace {

// Only objects are descended into. {"a": {"b": [1, 2], "c": "x"}} gives a.b = "[1,2]" and a.c =
// "x": a string loses its quotes, while other values keep their JSON form. An empty object gives
// no entry.
void flatten(const nlohmann::json& node, const std::string& prefix, const ConfigEntry& entry) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items())
            flatten(value, prefix.empty() ? key : prefix + "." + key, entry);
        return;
    }
    if (prefix.empty()) return;
    entry(prefix, node.is_string() ? node.get<std::string>() : node.dump());
}

void refuse(const std::filesystem::path& file, const std::string& why) {
    Log::warning("configuration file " + file.string() + " " + why + "; the defaults stay");
}

// The whole file, or nullopt (with a log line) when it is not a readable regular file of a
// sane size. Checking the kind first keeps a folder, a device or a pipe from being read at all.
std::optional<std::string> readConfigFile(const std::filesystem::path& file) {
    // The error_code overload reports trouble without throwing. status() follows symbolic links,
    // so a link to a regular file is accepted.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        refuse(file, "does not exist");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        refuse(file, "is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        refuse(file, "cannot be read");
        return std::nullopt;
    }
    // One byte more than the limit is requested, so an oversized file shows in the count: 1048576
    // bytes pass, 1048577 are refused. Judging by bytes read also holds if the file grows
    // meanwhile.
    std::string text(kMaxConfigFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case here;
    // only the bad bit means a read error.
    if (in.bad()) {
        refuse(file, "cannot be read");
        return std::nullopt;
    }
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxConfigFileBytes) {
        refuse(file, "is larger than " + std::to_string(kMaxConfigFileBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

}  // namespace

bool configEntries(std::string_view text, std::string_view origin, const ConfigEntry& entry) {
    JsonInput doc = parseOutsideJson(text);
    if (!doc.ok() || !doc.value.is_object()) {
        Log::warning("configuration " + std::string(origin) + " is not a JSON object (" +
                     (doc.ok() ? std::string("another JSON value") : doc.error) + "); ignored");
        return false;
    }
    flatten(doc.value, "", entry);
    return true;
}

bool loadConfigText(std::string_view text, std::string_view origin) {
    return configEntries(text, origin, [](const std::string& key, const std::string& value) {
        Config::set(key, value);
    });
}

bool loadConfigFile(const std::filesystem::path& file) {
    auto text = readConfigFile(file);
    return text && loadConfigText(*text, "file " + file.string());
}

}  // namespace ts
