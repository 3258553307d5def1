#pragma once
// Where a room server lives, read from the URL the game was given.

#include <optional>
#include <string>
#include <string_view>

namespace ts {

struct ServerAddress {
    bool secure = false;  ///< wss (and https for matchmaking).
    std::string host;     ///< Without brackets for an IPv6 literal.
    std::string port;     ///< Always set: 80 or 443 when the URL names none.
    std::string prefix;   ///< A path before the server's own paths, without the trailing slash.
};

/// `url` read: ws://, wss://, http:// or https://, a host, an optional port and path; nullopt
/// for anything else (another scheme, no host, a bad port, spaces or control characters).
std::optional<ServerAddress> parseServerUrl(std::string_view url);

/// `base` moved to `hostPort` ("10.0.0.5:2567"), as a seat on another server process says;
/// nullopt when `hostPort` is no host with a port.
std::optional<ServerAddress> movedTo(const ServerAddress& base, std::string_view hostPort);

/// Percent-encodes `text` for a query value or a path segment.
std::string urlEncoded(std::string_view text);

}  // namespace ts
