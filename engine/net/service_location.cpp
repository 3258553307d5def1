/*
 * Builds the URLs that record reads go to, in two steps that share no state. A configured location
 * first becomes a base URL, with relative paths placed under the assets folder; then a record path
 * is cut into names, which are escaped and joined to that base. The base is expected without a
 * trailing slash, as resolveServiceLocation leaves it, because recordUrl puts a slash before each
 * name.
 */
#include "engine/net/service_location.h"

#include <curl/curl.h>

#include <vector>

#include "engine/net/url_parts.h"
#include "platform/config.h"
#include "platform/resources.h"

namespace ts {
namespace {

constexpr std::string_view kFileScheme = "file://";

std::string assetsPath(std::string_view relative) {
    return (Resources::directory() / std::string(relative)).string();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string escaped(std::string_view segment) {
    // curl takes a length of 0 as a request to call strlen, and a view need not be terminated;
    // splitRecordPath yields no empty names, so that case does not arise.
    char* raw = curl_easy_escape(nullptr, segment.data(), int(segment.size()));
    std::string out = raw ? raw : "";
    curl_free(raw);
    return out;
}

}  // namespace

std::vector<std::string_view> splitRecordPath(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) out.push_back(part);
        // Without this exit npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

std::string configuredLocation(std::string_view key, std::string_view fallback) {
    std::string value = Config::getString(key);
    return value.empty() ? std::string(fallback) : value;
}

std::optional<std::string> resolveServiceLocation(std::string_view configured) {
    if (configured.empty()) return std::nullopt;
    std::string url;
    if (startsWith(configured, kFileScheme)) {
        std::string_view path = configured.substr(kFileScheme.size());
        url = startsWith(path, "/") ? std::string(configured)
                                    : std::string(kFileScheme) + assetsPath(path);
    } else if (configured.find("://") != std::string_view::npos) {
        url = configured;
    } else {
        url = std::string(kFileScheme) +
              (startsWith(configured, "/") ? std::string(configured) : assetsPath(configured));
    }
    while (url.size() > 1 && url.back() == '/' && !url.ends_with("://")) url.pop_back();
    if (!isWebUrl(url) && !isFileUrl(url)) return std::nullopt;
    return url;
}

std::optional<std::string> recordUrl(std::string_view baseUrl, std::string_view path) {
    const auto parts = splitRecordPath(path);
    if (parts.empty()) return std::nullopt;
    std::string url(baseUrl);
    for (std::string_view part : parts) {
        // Checked on the raw name because escaping leaves dots alone, and such a segment could
        // climb out of the base folder.
        if (part == "." || part == "..") return std::nullopt;
        url += "/" + escaped(part);
    }
    return url + ".json";
}

}  // namespace ts
