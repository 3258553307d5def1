// Quitting with reads outstanding: shutdown aborts them, whether the server holds the answer or
// the host name is still being looked up, and returns within a bound the player would accept.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/net/http_fetcher.h"
#include "net_test_support.h"
#include "stalling_resolver.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::drainUntil;

// Exiting "within a second", with room for a loaded machine.
constexpr auto kShutdownBound = std::chrono::seconds(2);

// Counts completions and successes separately, so an aborted read shows up as done without ok. The
// callback holds a pointer to this object, which must therefore outlive every read started with
// it.
struct Outstanding {
    std::atomic<int> done{0};
    std::atomic<int> ok{0};

    HttpFetcher::Done waiter() {
        return [this](FetchResult result) {
            ok += result.ok;
            ++done;
        };
    }
};

// At 60 seconds neither timeout can expire within the two-second bound, so a read that ends during
// the test was ended by shutdown.
FetchLimits patientLimits() {
    FetchLimits limits;
    limits.connectTimeoutMs = 60000;
    limits.totalTimeoutMs = 60000;
    return limits;
}

Clock::duration timedShutdown() {
    const auto start = Clock::now();
    HttpFetcher::shutdown();
    return Clock::now() - start;
}

TEST(FetchShutdownTest, ServerThatAcceptsAndHangs) {
    test::TestServer server;
    server.answer("/held", {200, "{}", true});
    Outstanding reads;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(HttpFetcher::start(server.base() + "/held", patientLimits(), reads.waiter()));
    // Shutting down before the server holds all three would test reads that had not yet got as far
    // as waiting for an answer.
    ASSERT_TRUE(drainUntil([&] { return server.heldNow() == 3; }));

    EXPECT_LT(timedShutdown(), kShutdownBound);
    // Nothing drains the queue after shutdown, so the callbacks must already have run by the time
    // it returns.
    EXPECT_EQ(reads.done, 3);
    EXPECT_EQ(reads.ok, 0);
    EXPECT_EQ(HttpFetcher::inFlight(), 0u);
}

// A stalled lookup sleeps for six seconds and cannot be interrupted, so a shutdown that waited for
// it would overrun the two-second bound. Both callbacks must still arrive, reporting failure.
TEST(FetchShutdownTest, HostNameStillBeingLookedUp) {
    Outstanding reads;
    for (const char* host : {"a", "b"})
        ASSERT_TRUE(HttpFetcher::start(
            "http://" + std::string(host) + test::kStallingDomain + "/record.json", patientLimits(),
            reads.waiter()));
    ASSERT_TRUE(drainUntil([] { return test::stalledLookups() == 2; }));

    EXPECT_LT(timedShutdown(), kShutdownBound);
    EXPECT_EQ(reads.done, 2);
    EXPECT_EQ(reads.ok, 0);
}

TEST(FetchShutdownTest, PipeBehindAFileUrlIsNeverOpened) {
    // The process id keeps parallel runs from colliding on the name.
    const fs::path pipe = fs::temp_directory_path() / ("ts_fetch_pipe_" + std::to_string(getpid()));
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // opening it would wait for a writer
    std::atomic<bool> done{false};
    FetchResult got;
    ASSERT_TRUE(HttpFetcher::start("file://" + pipe.string(), patientLimits(), [&](FetchResult r) {
        got = std::move(r);
        done = true;
    }));
    // The outcome is kept and asserted only after the pipe is removed, because a failed ASSERT
    // returns at once and would leave the pipe behind.
    const bool completed = drainUntil([&] { return done.load(); });
    // Should the check regress, a worker stuck in open() gets a writer and then end of file.
    if (const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
    fs::remove(pipe);
    ASSERT_TRUE(completed);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("is not a regular file"), std::string::npos) << got.error;
    EXPECT_LT(timedShutdown(), kShutdownBound);
}

TEST(FetchShutdownTest, FetchingWorksAgainAfterAStalledShutdown) {
    Outstanding stalled;
    ASSERT_TRUE(HttpFetcher::start(std::string("http://c") + test::kStallingDomain + "/x",
                                   patientLimits(), stalled.waiter()));
    // At least one, not exactly one, since lookups abandoned by an earlier test in the same
    // process can still be sleeping.
    ASSERT_TRUE(drainUntil([] { return test::stalledLookups() >= 1; }));
    HttpFetcher::shutdown();

    test::TestServer server;
    server.answer("/good", {200, R"({"a": 1})"});
    std::atomic<bool> done{false};
    FetchResult got;
    // The fetcher has to start again after a shutdown, even though the abandoned lookup may sleep
    // on for several more seconds beside the new read.
    ASSERT_TRUE(HttpFetcher::start(server.base() + "/good", FetchLimits{}, [&](FetchResult r) {
        got = std::move(r);
        done = true;
    }));
    ASSERT_TRUE(drainUntil([&] { return done.load(); }));
    EXPECT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.body, R"({"a": 1})");
    HttpFetcher::shutdown();
}

}  // namespace
}  // namespace ts
