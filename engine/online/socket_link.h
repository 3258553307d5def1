#pragma once
// One connection to a room server, plain or TLS: either a single HTTP request or a WebSocket.
// Every call is asynchronous and must be made on the network thread; each callback runs there
// once. An empty error text means success.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/online/server_address.h"
#include "platform/online_room.h"

namespace ts {

class SocketLink {
  public:
    using Done = std::function<void(const std::string& error)>;
    using Answer = std::function<void(const std::string& error, int status, std::string body)>;
    using Frame = std::function<void(const std::string& error, std::vector<std::uint8_t> frame)>;

    virtual ~SocketLink() = default;
    /// Resolves, connects and, for wss, runs the TLS handshake with the certificate verified.
    virtual void open(Done done) = 0;
    /// POSTs `body` (JSON) to `target` and reads the whole answer.
    virtual void post(const std::string& target, const std::string& body, Answer answer) = 0;
    /// Upgrades the connection to a WebSocket at `target`.
    virtual void upgrade(const std::string& target, Done done) = 0;
    /// Reads one whole binary message (at most the limits' frame size).
    virtual void read(Frame frame) = 0;
    /// Writes one binary message; one write at a time.
    virtual void write(std::vector<std::uint8_t> frame, Done done) = 0;
    /// Closes the WebSocket with a normal close, then the connection.
    virtual void close(Done done) = 0;
    /// Drops the connection at once; pending callbacks complete with an error.
    virtual void drop() = 0;
    /// The close code the server sent, or 0 when the connection ended without one.
    virtual int closeCode() const = 0;
};

/// A link to `address` with the bounds of `limits`; `tls` is needed for a secure address only.
std::shared_ptr<SocketLink> makeSocketLink(boost::asio::io_context& io,
                                           const ServerAddress& address, const OnlineLimits& limits,
                                           boost::asio::ssl::context* tls);

/// The TLS settings of a client: peers verified against the system's authorities, and also
/// against `caFile` when it is set.
void configureClientTls(boost::asio::ssl::context& tls, const std::string& caFile);

}  // namespace ts
