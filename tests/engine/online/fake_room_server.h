#pragma once
// A room server on loopback that speaks the part of the room protocol the client uses, with
// faults on request. One thread per connection, blocking calls: each connection's thread does
// all of its own writes, and a fault is asked for by the client's own message type:
//   "echo"      the message comes back unchanged (any other type too)
//   "drop"      the TCP connection is cut without a close frame
//   "malformed" a room-data frame whose body is no msgpack
//   "oversized" a frame larger than any limit a client keeps
//   "closeRoom" LEAVE_ROOM, then a consented close (4000)
//   "flood"     a close for a broken rule (4002), as a server closes a flooding client
// Modes set before a client connects: silent (accepts and never answers), refuseSeat (every
// seat request answered 522), and TLS (wss) with a given certificate.

#include <sys/socket.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/room_wire.h"

namespace ts::testing {

class FakeRoomServer {
  public:
    FakeRoomServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        port_ = acceptor_.local_endpoint().port();
        acceptThread_ = std::thread([this] { acceptLoop(); });
    }
    ~FakeRoomServer() { stop(); }

    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
    void setSilent(bool silent) { silent_ = silent; }
    void setRefuseSeat(bool refuse) { refuseSeat_ = refuse; }
    /// Serves wss with this certificate chain and key (PEM files), from the next connection on.
    void useTls(const std::string& certFile, const std::string& keyFile) {
        auto tls =
            std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
        tls->use_certificate_chain_file(certFile);
        tls->use_private_key_file(keyFile, boost::asio::ssl::context::pem);
        tls_ = std::move(tls);
    }
    std::string secureUrl(const std::string& host) const {
        return "wss://" + host + ":" + std::to_string(port_);
    }

    int seatsGiven() const { return seats_; }
    int reconnectsAccepted() const { return reconnects_; }
    int joinAcks() const { return acks_; }
    /// The room-data message types received, in order.
    std::vector<std::string> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

    void stop() {
        if (stopped_.exchange(true)) return;
        {
            std::lock_guard lock(mutex_);
            for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
        }
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        acceptThread_.join();
        for (auto& thread : sessions_) thread.join();
    }

  private:
    using tcp = boost::asio::ip::tcp;

    void acceptLoop() {
        while (!stopped_) {
            boost::system::error_code error;
            tcp::socket socket(io_);
            acceptor_.accept(socket, error);
            if (error) return;
            std::lock_guard lock(mutex_);
            if (stopped_) return;  // stop() has shut what it knew: start nothing after it
            open_.push_back(socket.native_handle());
            sessions_.emplace_back(
                [this, s = std::move(socket)]() mutable { serve(std::move(s)); });
        }
    }

    void serve(tcp::socket socket) {
        namespace beast = boost::beast;
        namespace http = beast::http;
        try {
            if (silent_) {
                char sink[512];
                for (;;) socket.read_some(boost::asio::buffer(sink));
            }
            if (tls_) {
                boost::asio::ssl::stream<tcp::socket&> secured(socket, *tls_);
                secured.handshake(boost::asio::ssl::stream_base::server);
                handle(secured, socket);
            } else {
                handle(socket, socket);
            }
        } catch (const std::exception&) {
            // the client went, or stop() cut the connection
        }
        // Forgotten while still open, so that stop() never shuts a reused descriptor.
        std::lock_guard lock(mutex_);
        std::erase(open_, socket.native_handle());
    }

    template <class Stream>
    void handle(Stream& stream, tcp::socket& socket) {
        namespace beast = boost::beast;
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        beast::http::read(stream, buffer, request);
        if (beast::websocket::is_upgrade(request)) return room(stream, socket, request);
        answerSeat(stream, socket, request);
    }

    template <class Stream>
    void answerSeat(Stream& stream, tcp::socket& socket,
                    const boost::beast::http::request<boost::beast::http::string_body>& request) {
        namespace http = boost::beast::http;
        const std::string target(request.target());
        http::response<http::string_body> response{http::status::ok, 11};
        response.set(http::field::content_type, "application/json");
        const bool reconnect = target.starts_with("/matchmake/reconnect/");
        if (refuseSeat_) {
            response.result(522);
            response.body() = R"({"code":522,"error":"room \"NOPE\" not found"})";
        } else if (reconnect && request.body().find(lastToken()) == std::string::npos) {
            response.result(524);
            response.body() = R"({"code":524,"error":"reconnection token invalid or expired."})";
        } else {
            ++seats_;
            response.body() =
                R"({"name":"match","sessionId":"s1","roomId":"ROOM1","processId":"p1"})";
        }
        response.prepare_payload();
        http::write(stream, response);
        socket.shutdown(tcp::socket::shutdown_both);
    }

    template <class Stream>
    void room(Stream& stream, tcp::socket& socket,
              const boost::beast::http::request<boost::beast::http::string_body>& request) {
        namespace beast = boost::beast;
        beast::websocket::stream<Stream&> ws(stream);
        ws.accept(request);
        ws.binary(true);
        const std::string target(request.target());
        const auto tokenAt = target.find("reconnectionToken=");
        if (tokenAt != std::string::npos) {
            if (target.substr(tokenAt + 18) != lastToken()) {
                wire::Bytes refusal = wire::codeFrame(wire::Code::Error);
                append(refusal, wire::encodeValue(OnlineValue(524)));
                append(refusal, wire::encodeValue(OnlineValue("bad token")));
                ws.write(boost::asio::buffer(refusal));
                ws.close(beast::websocket::close_code::policy_error);
                return;
            }
            ++reconnects_;
        }
        const std::string token = "tok" + std::to_string(++tokens_);
        {
            std::lock_guard lock(mutex_);
            token_ = token;
        }
        wire::Bytes join = wire::codeFrame(wire::Code::JoinRoom);
        join.push_back(static_cast<std::uint8_t>(token.size()));
        join.insert(join.end(), token.begin(), token.end());
        join.push_back(4);
        for (char c : std::string("none")) join.push_back(static_cast<std::uint8_t>(c));
        join.push_back(0);  // no state
        ws.write(boost::asio::buffer(join));
        for (;;) {
            beast::flat_buffer buffer;
            ws.read(buffer);
            const auto* begin = static_cast<const std::uint8_t*>(buffer.data().data());
            const wire::Bytes frame(begin, begin + buffer.size());
            if (frame == wire::codeFrame(wire::Code::JoinRoom)) {
                ++acks_;
                continue;
            }
            if (frame == wire::codeFrame(wire::Code::LeaveRoom)) {
                ws.close(beast::websocket::close_reason(4000));
                return;
            }
            auto message = wire::readServerFrame(frame);
            if (!message || message->code != wire::Code::RoomData) continue;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(message->type);
            }
            if (!fault(ws, socket, message->type)) return;
            ws.write(boost::asio::buffer(frame));
        }
    }

    // Acts on a fault message; false when the connection is over.
    template <class Stream>
    bool fault(Stream& ws, tcp::socket& socket, const std::string& type) {
        if (type == "drop") {
            socket.shutdown(tcp::socket::shutdown_both);
            return false;
        }
        if (type == "malformed") {
            wire::Bytes bad = wire::codeFrame(wire::Code::RoomData);
            append(bad, wire::encodeValue(OnlineValue("x")));
            bad.push_back(0xc1);  // a byte msgpack never uses
            ws.write(boost::asio::buffer(bad));
        } else if (type == "oversized") {
            wire::Bytes huge = wire::roomDataFrame("big", OnlineValue(std::string(1 << 20, 'x')));
            ws.write(boost::asio::buffer(huge));
        } else if (type == "flood") {
            ws.close(boost::beast::websocket::close_reason(4002));
            return false;
        } else if (type == "closeRoom") {
            ws.write(boost::asio::buffer(wire::codeFrame(wire::Code::LeaveRoom)));
        }
        return true;
    }

    static void append(wire::Bytes& to, const wire::Bytes& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    std::string lastToken() const {
        std::lock_guard lock(mutex_);
        return token_.empty() ? std::string("\x01none") : token_;
    }

    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::shared_ptr<boost::asio::ssl::context> tls_;  // set before clients connect
    std::atomic<bool> stopped_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> refuseSeat_{false};
    std::atomic<int> seats_{0};
    std::atomic<int> reconnects_{0};
    std::atomic<int> acks_{0};
    std::atomic<int> tokens_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;  // guards the members below
    std::vector<int> open_;
    std::vector<std::string> received_;
    std::string token_;
    std::vector<std::thread> sessions_;  // only the accepting thread adds, until stop()
};

}  // namespace ts::testing
