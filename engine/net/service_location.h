#pragma once
// Where the online services fetch from: configured locations turned into URLs curl may fetch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

/// The Config value of `key`, or `fallback` when it is unset or empty.
std::string configuredLocation(std::string_view key, std::string_view fallback);

/// The URL for a configured location: http(s) and file URLs as given, a plain path as a file URL.
/// A relative path, or a file URL with a relative path ("file://remote"), is taken against the
/// build's assets folder. Trailing slashes are dropped. Empty for any other scheme, and for a web
/// URL without a host or a file URL without a path.
std::optional<std::string> resolveServiceLocation(std::string_view configured);

/// The names of a slash-separated record path, empty names dropped ("/a//b" gives a, b).
std::vector<std::string_view> splitRecordPath(std::string_view path);

/// The URL of record `path` below the database base URL: `<base>/<path>.json`, each path
/// segment escaped. Empty for a path with no names or with a "." or ".." segment.
std::optional<std::string> recordUrl(std::string_view baseUrl, std::string_view path);

}  // namespace ts
