/*
 * Splits URLs with curl's parser and then refuses spellings that curl would quietly repair. The
 * web and file checks both build on that split, so they share its strictness and differ only in
 * the scheme and in the part that must be present.
 */
#include "engine/net/url_parts.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace ts {
namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// curl allocates the text, so it is copied and released with curl_free. An absent part gives
// nullopt, and the caller picks the default.
std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    std::string out = text;
    curl_free(text);
    return out;
}

bool printableAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c <= ' ' || c >= 0x7f; });
}

}  // namespace

std::optional<UrlParts> splitUrl(std::string_view text) {
    if (text.empty() || !printableAscii(text)) return std::nullopt;
    UrlHandle url(curl_url(), &curl_url_cleanup);
    // The character check has already ruled out embedded zero bytes, so c_str() hands curl the
    // whole text.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    parts.scheme = part(url.get(), CURLUPART_SCHEME).value_or("");
    parts.host = part(url.get(), CURLUPART_HOST).value_or("");
    parts.path = part(url.get(), CURLUPART_PATH, CURLU_URLDECODE).value_or("/");
    // curl forgives missing or extra slashes; an address we hand on must say what it means.
    const std::string spelled = parts.scheme + "://";
    const std::string_view head = text.substr(0, spelled.size());
    if (!std::equal(head.begin(), head.end(), spelled.begin(), spelled.end(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == b; }))
        return std::nullopt;
    const std::string_view rest = text.substr(spelled.size());
    if (parts.scheme != "file" && (rest.empty() || rest.front() == '/')) return std::nullopt;
    if (auto port = part(url.get(), CURLUPART_PORT); port && *port == "0") return std::nullopt;
    return parts;
}

bool isWebUrl(std::string_view text) {
    auto parts = splitUrl(text);
    return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

bool isFileUrl(std::string_view text) {
    auto parts = splitUrl(text);
    return parts && parts->scheme == "file" && parts->path.size() > 1;
}

}  // namespace ts
