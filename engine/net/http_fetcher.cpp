/*
 * Runs transfers on one worker thread around a curl multi handle, created by the first accepted
 * start(). start() reserves a slot and queues a Transfer; the worker adopts it, drives it through
 * curl and calls its done callback on the worker thread. Slots are counted across all callers and
 * given back just before the callback. shutdown() aborts what is left, but those callbacks still
 * run, with an error.
 */
#include "engine/net/http_fetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/net/url_parts.h"
#include "platform/config.h"

namespace ts {
namespace {

// Owned by one unique_ptr at a time: first in incoming_, then in the worker's active list, then in
// finish() or refuse(). easy stays null until configure().
struct Transfer {
    std::string url;
    FetchLimits limits;
    HttpFetcher::Done done;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

class Worker {
  public:
    Worker() : multi_(curl_multi_init()), thread_([this] { run(); }) {}

    ~Worker() {
        // The flag has to be set before the wakeup, or the loop could go back to sleep. The join
        // precedes the cleanup because the thread uses multi_ until it ends.
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void add(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
        // Cuts the worker's poll short, so a new transfer need not wait out the 1000 ms timeout.
        curl_multi_wakeup(multi_);
    }

  private:
    void run() {
        std::vector<std::unique_ptr<Transfer>> active;
        while (!stopping_) {
            adopt(active);
            int running = 0;
            curl_multi_perform(multi_, &running);
            collectFinished(active);
            if (!stopping_) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Picks up transfers queued after the loop's last adopt(), so their callbacks run too.
        adopt(active);
        // The code makes finish() report a shutdown unless the transfer had already exceeded its
        // size limit.
        for (auto& transfer : active) finish(std::move(transfer), CURLE_ABORTED_BY_CALLBACK);
    }

    void adopt(std::vector<std::unique_ptr<Transfer>>& active) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            // Swapped out under the lock and handled after it, so add() is never blocked by file
            // checks or callbacks.
            fresh.swap(incoming_);
        }
        for (auto& transfer : fresh) {
            if (auto why = unreadableFile(transfer->url)) {
                refuse(std::move(transfer), std::move(*why));
                continue;
            }
            configure(*transfer);
            curl_multi_add_handle(multi_, transfer->easy);
            active.push_back(std::move(transfer));
        }
    }

    // A pipe or a device behind a file URL would hold the worker in open() or read() where no
    // abort reaches it, and shutdown would wait forever.
    static std::optional<std::string> unreadableFile(const std::string& url) {
        auto parts = splitUrl(url);
        if (!parts || parts->scheme != "file") return std::nullopt;
        // With an error code, status() reports trouble through its result instead of throwing on
        // the worker thread.
        std::error_code ec;
        const auto status = std::filesystem::status(parts->path, ec);
        if (std::filesystem::is_regular_file(status)) return std::nullopt;
        return parts->path +
               (std::filesystem::exists(status) ? " is not a regular file" : " does not exist");
    }

    // Separate from finish() because a refused transfer has no curl handle to remove or clean up.
    static void refuse(std::unique_ptr<Transfer> transfer, std::string why) {
        HttpFetcher::Done done = std::move(transfer->done);
        transfer.reset();
        done(FetchResult{false, "", std::move(why)});
    }

    void collectFinished(std::vector<std::unique_ptr<Transfer>>& active) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            // The list is searched by handle because curl's message names only that.
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*it);
            active.erase(it);
            // The result is copied out as an argument here, before finish() removes the handle,
            // after which the message may no longer be read.
            finish(std::move(transfer), message->data.result);
        }
    }

    void finish(std::unique_ptr<Transfer> transfer, CURLcode code) {
        curl_multi_remove_handle(multi_, transfer->easy);
        FetchResult result;
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        const bool isHttp = transfer->url.rfind("http", 0) == 0;
        // Tested first because a stop from write() reaches curl as a plain write error, which
        // would hide the real reason.
        if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error =
                "response larger than " + std::to_string(transfer->limits.maxBytes) + " bytes";
        } else if (stopping_ && code != CURLE_OK) {
            result.error = "aborted by shutdown";
        } else if (code != CURLE_OK) {
            // The error buffer has the more specific text but may be empty, so the generic text
            // for the code stands in.
            result.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
        } else if (isHttp && (status < 200 || status > 299)) {
            result.error = "HTTP status " + std::to_string(status);
        } else {
            result.ok = true;
            result.body = std::move(transfer->body);
        }
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
        HttpFetcher::Done done = std::move(transfer->done);
        // The transfer and its body are freed before the callback, which may run for a while or
        // start another fetch.
        transfer.reset();
        done(std::move(result));
    }

    void configure(Transfer& t) {
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Leaves out file, so a web answer cannot redirect to a local file.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Removing a handle whose name is still being looked up must not wait for the lookup:
        // its resolver thread is left to finish on its own, so shutdown never waits on DNS.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
        // Stops early when the size is known in advance; write() enforces the same limit on the
        // bytes that actually arrive.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.limits.maxBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::write);
        // curl keeps this address and that of errorText. Both stay put when the active list grows,
        // since only the owning pointers move.
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    }

    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The limit itself is allowed: with 1000 bytes held and a limit of 1024, 24 more fit and
        // 25 abort.
        if (t->body.size() + bytes > t->limits.maxBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, bytes);
        return bytes;
    }

    // Lets a transfer that is inside curl (a large file, a slow handshake) stop at shutdown.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A nonzero return makes curl abort the transfer.
        return static_cast<Worker*>(user)->stopping_ ? 1 : 0;
    }

    CURLM* multi_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::thread thread_;  // last: starts after the members it uses
};

struct FetcherState {
    std::mutex mutex;
    std::unique_ptr<Worker> worker;
    // Raised under the mutex but lowered without it from the worker, hence atomic.
    std::atomic<std::size_t> inFlight{0};
};

// Never destroyed: the engine joins the worker with shutdown(); a worker still alive at exit
// must not race static destructors.
FetcherState& state() {
    static FetcherState* s = new FetcherState;
    return *s;
}

// Config holds seconds and curl takes milliseconds, so 1.5 becomes 1500. The ranges start at 0.05,
// which is 50 ms, because curl reads a total timeout of 0 as no limit.
long millisFromConfig(const char* key, long fallbackMs, NumberRange seconds) {
    return std::lround(Config::getNumber(key, fallbackMs / 1000.0, seconds) * 1000.0);
}

std::size_t countFromConfig(const char* key, std::size_t fallback, NumberRange range) {
    return std::size_t(std::llround(Config::getNumber(key, double(fallback), range)));
}

}  // namespace

FetchLimits FetchLimits::fromConfig() {
    FetchLimits limits;
    limits.connectTimeoutMs =
        millisFromConfig("net.connectTimeoutSeconds", limits.connectTimeoutMs, {0.05, 60});
    limits.totalTimeoutMs =
        millisFromConfig("net.timeoutSeconds", limits.totalTimeoutMs, {0.05, 300});
    limits.maxBytes =
        countFromConfig("net.maxResponseBytes", limits.maxBytes, {1024, 16 * 1024 * 1024});
    limits.maxInFlight = countFromConfig("net.maxReadsInFlight", limits.maxInFlight, {1, 64});
    return limits;
}

// True means done will be called once, on the worker thread. False means it never will, so the
// caller has to answer its own waiters.
bool HttpFetcher::start(std::string url, const FetchLimits& limits, Done done) {
    if (!isWebUrl(url) && !isFileUrl(url)) return false;
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    FetcherState& s = state();
    // Held from the check to the increment, so two callers cannot both take the last slot, and
    // through add(), so shutdown() cannot take the worker away in between.
    std::lock_guard lock(s.mutex);
    if (s.inFlight >= limits.maxInFlight) return false;
    if (!s.worker) s.worker = std::make_unique<Worker>();
    ++s.inFlight;
    auto transfer = std::make_unique<Transfer>();
    transfer->url = std::move(url);
    transfer->limits = limits;
    transfer->done = [inner = std::move(done)](FetchResult result) {
        // Given back first, so a callback that starts another fetch finds this slot free.
        --state().inFlight;
        inner(std::move(result));
    };
    s.worker->add(std::move(transfer));
    return true;
}

std::size_t HttpFetcher::inFlight() {
    return state().inFlight;
}

void HttpFetcher::shutdown() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(state().mutex);
        // Moved out under the lock but joined after it is released: callbacks run during the join,
        // and one that calls start() needs the same mutex. A later start() creates a new worker.
        worker = std::move(state().worker);
    }
    worker.reset();  // joins
}

}  // namespace ts
