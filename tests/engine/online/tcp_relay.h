#pragma once
// A TCP relay on loopback in front of a server, whose connections a test can cut at once: a
// drop as a phone losing its network sees it, with the server still up.

#include <sys/socket.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ts::testing {

class TcpRelay {
  public:
    explicit TcpRelay(unsigned short upstreamPort)
        : upstream_(boost::asio::ip::make_address("127.0.0.1"), upstreamPort),
          acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        acceptThread_ = std::thread([this] { acceptLoop(); });
    }
    ~TcpRelay() {
        stopped_ = true;
        cutAll();
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        acceptThread_.join();
        for (auto& pump : pumps_) pump.join();
    }

    unsigned short port() const { return acceptor_.local_endpoint().port(); }
    /// Cuts every connection through the relay; new ones are relayed again.
    void cutAll() {
        std::lock_guard lock(mutex_);
        for (auto& socket : sockets_) ::shutdown(socket->native_handle(), SHUT_RDWR);
    }

  private:
    using tcp = boost::asio::ip::tcp;

    void acceptLoop() {
        for (;;) {
            auto client = std::make_shared<tcp::socket>(io_);
            auto server = std::make_shared<tcp::socket>(io_);
            boost::system::error_code error;
            acceptor_.accept(*client, error);
            if (error) return;
            server->connect(upstream_, error);
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            if (error) continue;  // the server refused: so does the relay
            sockets_.push_back(client);
            sockets_.push_back(server);
            pumps_.emplace_back([client, server] { pump(*client, *server); });
            pumps_.emplace_back([client, server] { pump(*server, *client); });
        }
    }

    static void pump(tcp::socket& from, tcp::socket& to) {
        char chunk[16384];
        boost::system::error_code error;
        for (;;) {
            const std::size_t got = from.read_some(boost::asio::buffer(chunk), error);
            if (error) break;
            boost::asio::write(to, boost::asio::buffer(chunk, got), error);
            if (error) break;
        }
        to.shutdown(tcp::socket::shutdown_both, error);
    }

    boost::asio::io_context io_;
    tcp::endpoint upstream_;
    tcp::acceptor acceptor_;
    std::thread acceptThread_;
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;                                   // guards the two below
    std::vector<std::shared_ptr<tcp::socket>> sockets_;  // kept open until the relay goes
    std::vector<std::thread> pumps_;
};

}  // namespace ts::testing
