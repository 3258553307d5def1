#pragma once
// Shared by the online-service tests: a loopback HTTP server whose answers a test scripts, and
// waiting for completions by draining the main-thread queue as the frame loop would.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/main_thread_queue.h"

namespace ts::test {

/// Runs posted main-thread work until `done()` holds or `limit` passes; returns `done()`.
inline bool drainUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        drainMainThreadQueue();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// How the server answers one path.
struct Answer {
    int status = 200;
    std::string body;
    bool held = false;         ///< Waits until release() (or the server stops) before answering.
    bool chunked = false;      ///< No Content-Length: the body arrives in chunks.
    bool dropHalfway = false;  ///< Sends half the body, then drops the connection.
    std::chrono::milliseconds delay{0};  ///< Answers this late (sooner if the server stops).
};

class TestServer {
  public:
    TestServer() {
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(
            1);  // stop() need not wait out idle keep-alive connections
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TestServer() { stop(); }

    /// The base URL, "http://127.0.0.1:<port>".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Scripts the answer for `path` (unscripted paths get 404).
    void answer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    /// Requests seen for `path`.
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    /// Requests now waiting in held handlers.
    int heldNow() {
        std::lock_guard lock(mutex_);
        return heldNow_;
    }
    /// Lets held handlers answer.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    /// Releases held handlers and closes the server.
    void stop() {
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

  private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        Answer a;
        {
            std::unique_lock lock(mutex_);
            ++hits_[request.path];
            auto it = answers_.find(request.path);
            if (it == answers_.end()) {
                response.status = 404;
                return;
            }
            a = it->second;
            if (a.held) {
                ++heldNow_;
                wake_.wait(lock, [this] { return released_; });
                --heldNow_;
            }
            if (a.delay.count() > 0) wake_.wait_for(lock, a.delay, [this] { return released_; });
        }
        response.status = a.status;
        if (a.dropHalfway || a.chunked) {
            const bool drop = a.dropHalfway;
            const std::string body = a.body;
            auto provider = [body, drop](size_t offset, httplib::DataSink& sink) {
                const size_t half = body.size() / 2;
                if (drop && offset >= half) return false;  // ends the connection mid-body
                const size_t end = drop ? half : body.size();
                sink.write(body.data() + offset, end - offset);
                if (!drop) sink.done();
                return true;
            };
            if (drop)
                response.set_content_provider(
                    body.size(), "application/json",
                    [provider](size_t offset, size_t, httplib::DataSink& sink) {
                        return provider(offset, sink);
                    });
            else
                response.set_chunked_content_provider(
                    "application/json", [provider](size_t offset, httplib::DataSink& sink) {
                        return provider(offset, sink);
                    });
            return;
        }
        response.set_content(a.body, "application/json");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    int heldNow_ = 0;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
};

}  // namespace ts::test
