#include "engine/core/config_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/config.h"
#include "platform/log.h"

namespace ts {
namespace {

void flatten(const nlohmann::json& node, const std::string& prefix) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items())
            flatten(value, prefix.empty() ? key : prefix + "." + key);
        return;
    }
    if (prefix.empty()) return;
    Config::set(prefix, node.is_string() ? node.get<std::string>() : node.dump());
}

}  // namespace

bool loadConfigFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::warning("configuration file " + file.string() + " cannot be read");
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("configuration file " + file.string() + " is not a JSON object; ignored");
        return false;
    }
    flatten(doc, "");
    return true;
}

}  // namespace ts
