/*
 * Splits a server URL into scheme, host, port and path prefix, and moves such an address to
 * another host and port. Both parsers share readAuthority, which overwrites the port only when the
 * text names one; parseServerUrl therefore fills in a default beforehand, while movedTo clears the
 * port to find out whether one was given.
 */
#include "engine/online/server_address.h"

#include <algorithm>
#include <cctype>

namespace ts {
namespace {

// The length check comes before std::stoi, so the number always fits an int. "0" and "65536" are
// refused, "00080" passes and keeps its zeros.
bool validPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int value = std::stoi(std::string(port));
    return value > 0 && value < 65536;
}

bool validHost(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '_';
    });
}

// "host", "host:port", "[v6]" or "[v6]:port" into `out`; false when malformed.
bool readAuthority(std::string_view authority, ServerAddress& out) {
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) return false;
            port = rest.substr(1);
            if (!validPort(port)) return false;
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        // A second colon means an IPv6 literal without brackets, which is ambiguous: "::1" would
        // split into host ":" and port "1". A colon with nothing after it fails as an empty port.
        if (!validPort(port) || host.find(':') != std::string_view::npos) return false;
    }
    if (!validHost(host)) return false;
    out.host = std::string(host);
    if (!port.empty()) out.port = std::string(port);
    return true;
}

}  // namespace

std::optional<ServerAddress> parseServerUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return std::nullopt;
    ServerAddress out;
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    std::string name(url.substr(0, scheme));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "wss" || name == "https") {
        out.secure = true;
    } else if (name != "ws" && name != "http") {
        return std::nullopt;
    }
    out.port = out.secure ? "443" : "80";
    std::string_view rest = url.substr(scheme + 3);
    // The query and fragment go first, so a slash inside them is not taken for the start of the
    // path. "host:2567/api/?x=/y" leaves the prefix "/api".
    rest = rest.substr(0, rest.find_first_of("?#"));
    const auto slash = rest.find('/');
    if (!readAuthority(rest.substr(0, slash), out)) return std::nullopt;
    if (slash != std::string_view::npos) {
        std::string_view path = rest.substr(slash);
        while (path.ends_with('/')) path.remove_suffix(1);
        out.prefix = std::string(path);
    }
    return out;
}

std::optional<ServerAddress> movedTo(const ServerAddress& base, std::string_view hostPort) {
    ServerAddress out = base;
    out.port.clear();
    if (!readAuthority(hostPort, out) || out.port.empty()) return std::nullopt;
    // The path belonged to the old address; only the choice of secure or plain carries over from
    // base.
    out.prefix.clear();
    return out;
}

std::string urlEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, unsigned so that the shift below stays within 0 to 15. "a b/é" in UTF-8
    // becomes "a%20b%2F%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace ts
