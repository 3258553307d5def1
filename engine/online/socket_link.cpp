/*
 * Carries one connection over Boost.Beast, plain or TLS, first as HTTP and then as a WebSocket if
 * upgraded. open() runs lookup, TCP connect and TLS handshake in turn; after that the link serves
 * either post() for one HTTP exchange or upgrade(), which must succeed before read() and write().
 * Each step starts an asynchronous operation and reports through a callback, with an empty error
 * text meaning success. The handlers hold a shared pointer to the link, so it outlives whatever is
 * still under way.
 */
#include "engine/online/socket_link.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <type_traits>

namespace ts {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Milliseconds = std::chrono::milliseconds;

std::string describe(const beast::error_code& error) {
    return error.message();
}

// Tls picks the layer under the WebSocket stream at compile time. Objects must be owned by a
// shared_ptr, because the asynchronous methods call shared_from_this().
template <bool Tls>
class BeastLink : public SocketLink, public std::enable_shared_from_this<BeastLink<Tls>> {
    using Next = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

  public:
    BeastLink(asio::io_context& io, ServerAddress address, const OnlineLimits& limits,
              asio::ssl::context* tls)
        : address_(std::move(address)), limits_(limits), resolver_(io), ws_(makeStream(io, tls)) {}

    void open(Done done) override {
        beast::error_code error;
        // An error here only means that the host is a name and not a numeric address; the lookup
        // below then takes over.
        const auto literal = asio::ip::make_address(address_.host, error);
        if (!error) {
            // A numeric host needs no lookup, so no resolver thread is started for it.
            const tcp::endpoint endpoint(literal,
                                         static_cast<unsigned short>(std::stoi(address_.port)));
            connect(std::vector<tcp::endpoint>{endpoint}, std::move(done));
            return;
        }
        auto self = this->shared_from_this();
        resolver_.async_resolve(
            address_.host, address_.port,
            [self, done = std::move(done)](beast::error_code e, tcp::resolver::results_type found) {
                if (e) return done("lookup failed: " + describe(e));
                std::vector<tcp::endpoint> endpoints;
                for (const auto& entry : found) endpoints.push_back(entry.endpoint());
                self->connect(std::move(endpoints), done);
            });
        // The lookup has no timeout of its own; the session's deadline covers it.
    }

    void post(const std::string& target, const std::string& body, Answer answer) override {
        // The request is a member because async_write refers to it until the write ends; a local
        // one would be gone by then.
        request_ = {};
        request_.method(http::verb::post);
        request_.target(target);
        request_.version(11);
        request_.set(http::field::host, hostHeader());
        request_.set(http::field::content_type, "application/json");
        request_.set(http::field::accept, "application/json");
        // The server is told to close after its answer, so a link used for post() serves a single
        // request.
        request_.set(http::field::connection, "close");
        request_.body() = body;
        request_.prepare_payload();
        // This one limit covers both sending the request and reading the answer: readAnswer() does
        // not restart it and clears it only once the read has ended.
        lowest().expires_after(Milliseconds(limits_.handshakeTimeoutMs));
        auto self = this->shared_from_this();
        http::async_write(ws_.next_layer(), request_,
                          [self, answer = std::move(answer)](beast::error_code e, std::size_t) {
                              if (e) return answer("request failed: " + describe(e), 0, {});
                              self->readAnswer(answer);
                          });
    }

    void upgrade(const std::string& target, Done done) override {
        // The WebSocket stream keeps its own timers. A limit left on the TCP stream by connect()
        // or secure() would otherwise cut off a healthy connection later.
        lowest().expires_never();
        websocket::stream_base::timeout timeouts;
        timeouts.handshake_timeout = Milliseconds(limits_.handshakeTimeoutMs);
        timeouts.idle_timeout = Milliseconds(limits_.silenceTimeoutMs);
        // Pings go out when the line has been quiet for part of the idle timeout, so a quiet but
        // living server answers and is not taken for a dead one.
        timeouts.keep_alive_pings = true;
        ws_.set_option(timeouts);
        ws_.binary(true);
        // A longer message makes the read fail, which keeps buffer_ from growing without bound.
        ws_.read_message_max(limits_.maxFrameBytes);
        ws_.async_handshake(
            hostHeader(), target,
            [self = this->shared_from_this(), done = std::move(done)](beast::error_code e) {
                done(e ? "websocket upgrade failed: " + describe(e) : std::string());
            });
    }

    // Reads one whole message per call. Only one read may be pending at a time, since they share
    // buffer_ and the stream allows no second one.
    void read(Frame frame) override {
        ws_.async_read(buffer_, [self = this->shared_from_this(), frame = std::move(frame)](
                                    beast::error_code e, std::size_t) {
            if (e) return frame(describe(e), {});
            // flat_buffer keeps its content in one contiguous block, so a single pointer and size
            // cover the message.
            const auto data = self->buffer_.data();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            std::vector<std::uint8_t> bytes(begin, begin + data.size());
            // Emptied before the callback runs, because that callback may start the next read, and
            // async_read appends to what the buffer still holds.
            self->buffer_.consume(self->buffer_.size());
            frame({}, std::move(bytes));
        });
    }

    // The next write has to wait for done, as the stream allows one at a time. The bytes live in a
    // shared pointer held by the handler, since asio::buffer only refers to them.
    void write(std::vector<std::uint8_t> frame, Done done) override {
        auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(frame));
        ws_.async_write(asio::buffer(*data),
                        [self = this->shared_from_this(), data, done = std::move(done)](
                            beast::error_code e, std::size_t) {
                            done(e ? "write failed: " + describe(e) : std::string());
                        });
    }

    void close(Done done) override {
        ws_.async_close(
            websocket::close_code::normal,
            [self = this->shared_from_this(), done = std::move(done)](beast::error_code e) {
                // The socket is closed whether or not the closing handshake succeeded, and before
                // the caller hears of it.
                self->drop();
                done(e ? describe(e) : std::string());
            });
    }

    // Ends the link without a closing handshake. Operations still waiting are not forgotten: their
    // callbacks run later with an error, so callers must be ready for them.
    void drop() override {
        resolver_.cancel();
        lowest().close();
    }

    // Gives the code from the peer's close frame, or 0 when none has arrived.
    int closeCode() const override { return static_cast<int>(ws_.reason().code); }

  private:
    static websocket::stream<Next> makeStream(asio::io_context& io, asio::ssl::context* tls) {
        if constexpr (Tls) {
            return websocket::stream<Next>(io, *tls);
        } else {
            (void)tls;
            return websocket::stream<Next>(io);
        }
    }

    beast::tcp_stream& lowest() { return beast::get_lowest_layer(ws_); }

    // An IPv6 host gets its brackets back, since its colons would run into the port: "::1" and
    // "2567" give "[::1]:2567".
    std::string hostHeader() const {
        const bool ipv6 = address_.host.find(':') != std::string::npos;
        return (ipv6 ? "[" + address_.host + "]" : address_.host) + ":" + address_.port;
    }

    void connect(std::vector<tcp::endpoint> endpoints, Done done) {
        // The limit covers the whole series of endpoints, which are tried in order until one
        // accepts, and not each attempt. secure() then starts a fresh one for the TLS handshake.
        lowest().expires_after(Milliseconds(limits_.connectTimeoutMs));
        lowest().async_connect(endpoints, [self = this->shared_from_this(), done = std::move(done)](
                                              beast::error_code e, const tcp::endpoint&) {
            if (e) return done("connect failed: " + describe(e));
            self->secure(done);
        });
    }

    void secure(const Done& done) {
        if constexpr (Tls) {
            auto& stream = ws_.next_layer();
            // Names the host in the handshake's first message, so that a server with several
            // certificates can choose the right one. This and the verification settings must be in
            // place before the handshake starts.
            if (!SSL_set_tlsext_host_name(stream.native_handle(), address_.host.c_str()))
                return done("TLS setup failed");
            stream.set_verify_mode(asio::ssl::verify_peer);
            stream.set_verify_callback(asio::ssl::host_name_verification(address_.host));
            lowest().expires_after(Milliseconds(limits_.connectTimeoutMs));
            stream.async_handshake(asio::ssl::stream_base::client, [self = this->shared_from_this(),
                                                                    done](beast::error_code e) {
                done(e ? "TLS handshake failed: " + describe(e) : std::string());
            });
        } else {
            done({});
        }
    }

    void readAnswer(Answer answer) {
        // A parser can read only one message, so a new one is built in place for each answer.
        parser_.emplace();
        parser_->body_limit(limits_.maxFrameBytes);
        http::async_read(ws_.next_layer(), buffer_, *parser_,
                         [self = this->shared_from_this(), answer = std::move(answer)](
                             beast::error_code e, std::size_t) {
                             self->lowest().expires_never();
                             if (e) return answer("no answer: " + describe(e), 0, {});
                             auto& response = self->parser_->get();
                             // Any HTTP status counts as an answer, so a 404 arrives with an empty
                             // error text and its body; status 0 marks a failed exchange.
                             answer({}, static_cast<int>(response.result_int()),
                                    std::move(response.body()));
                         });
    }

    ServerAddress address_;
    OnlineLimits limits_;
    tcp::resolver resolver_;
    websocket::stream<Next> ws_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::optional<http::response_parser<http::string_body>> parser_;
};

}  // namespace

// For a secure address tls must not be null, because the constructor dereferences it; for a plain
// one it is ignored.
std::shared_ptr<SocketLink> makeSocketLink(asio::io_context& io, const ServerAddress& address,
                                           const OnlineLimits& limits, asio::ssl::context* tls) {
    if (address.secure) return std::make_shared<BeastLink<true>>(io, address, limits, tls);
    return std::make_shared<BeastLink<false>>(io, address, limits, nullptr);
}

// caFile adds to the system's certificates and does not replace them. Load errors are not reported
// here; as verification is on, missing roots show up later as a failed TLS handshake.
void configureClientTls(asio::ssl::context& tls, const std::string& caFile) {
    beast::error_code ignored;
    tls.set_default_verify_paths(ignored);
    if (!caFile.empty()) tls.load_verify_file(caFile, ignored);
    tls.set_verify_mode(asio::ssl::verify_peer);
}

}  // namespace ts
