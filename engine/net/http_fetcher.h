#pragma once
// One worker thread that fetches URLs (http, https, file) with libcurl's multi interface, so any
// number of transfers up to the in-flight bound share the thread. Nothing blocks the caller:
// start() only queues. Completions run on the worker and must not touch game state; the services
// above hand them to the main thread.

#include <cstddef>
#include <functional>
#include <string>

namespace ts {

/// Limits of one transfer, and the bound on transfers at once.
struct FetchLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxBytes = 256 * 1024;  ///< A longer body aborts the transfer.
    std::size_t maxInFlight = 4;        ///< start() refuses beyond this many transfers.

    /// The limits from configuration: "net.connectTimeoutSeconds" (0.05 to 60),
    /// "net.timeoutSeconds" (0.05 to 300), "net.maxResponseBytes" (1 KiB to 16 MiB),
    /// "net.maxReadsInFlight" (1 to 64); the defaults above when unset, the nearer bound when
    /// outside.
    static FetchLimits fromConfig();
};

/// What a transfer gave: the body on success, a short reason otherwise.
struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;
};

class HttpFetcher {
  public:
    using Done = std::function<void(FetchResult)>;

    /// Starts fetching `url`; false (and `done` dropped) when the in-flight bound is reached or
    /// `url` is neither an http(s) URL with a host nor a file URL with a path. Otherwise `done`
    /// runs exactly once on the worker, also when the transfer is aborted by shutdown().
    static bool start(std::string url, const FetchLimits& limits, Done done);
    /// Transfers started and not yet completed.
    static std::size_t inFlight();
    /// Aborts every transfer (each completes as failed) and joins the worker; returns within a
    /// short bound however slow the servers are. The next start() starts a fresh worker.
    static void shutdown();
};

}  // namespace ts
