#pragma once
// URLs read by curl's own URL parser, so that what we check is what curl will fetch.

#include <optional>
#include <string>
#include <string_view>

namespace ts {

/// The parts of a URL that decide whether it may be opened or fetched.
struct UrlParts {
    std::string scheme;  ///< Lower case ("https").
    std::string host;    ///< Empty when the URL has none (file URLs).
    std::string path;    ///< Decoded; starts with '/'.
};

/// `text` split by curl's parser; nullopt when curl refuses it or it holds a space or a control
/// character, or when it does not spell out "scheme://" (curl would take "https:///x" as host x).
std::optional<UrlParts> splitUrl(std::string_view text);

/// An http or https URL with a host and a port other than 0: an address a browser or the
/// fetcher can reach.
bool isWebUrl(std::string_view text);

/// A file URL of an absolute local path ("file:///a/b" or "file://localhost/a/b").
bool isFileUrl(std::string_view text);

}  // namespace ts
