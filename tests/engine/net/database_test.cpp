/*
 * Runs database reads end to end against a scripted loopback server and checks what reaches the
 * caller's completion. The fixture points the configured endpoint at the server; a test scripts an
 * answer under the record's path plus ".json", starts a read, then drains the main-thread queue,
 * because completions arrive through it. Configuration, fetcher, override and queue are shared by
 * the whole process, so teardown resets them between tests. The two location tests at the end need
 * no server: they check how configured text becomes a fetchable URL.
 */
#include "platform/database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/net/database_service.h"
#include "engine/net/http_fetcher.h"
#include "engine/net/service_location.h"
#include "net_test_support.h"
#include "platform/config.h"
#include "platform/resources.h"

namespace ts {
namespace {

using test::Answer;
using test::drainUntil;
using test::TestServer;

// Mixes a whole number, a fraction and a number written as text, and leaves out SoftMessage and
// iOS so that lookups of absent nodes can be tested against the same record.
const char* kRecord = R"({"DelayTime": 25, "TurnCount": 2.9,
    "Android": {"MinVersion": 1.3, "CurrentVersion": "1.5", "HardMessage": "Update now"}})";

// The server is a member, so it already has its port when SetUp asks for base(), and it outlives
// TearDown, which still needs it to release held handlers.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Config::set("database.url", server.base() + "/db");
        // Both timeouts stay below drainUntil's default limit of 5 seconds, so a stuck transfer
        // ends as a failed read that a test can inspect, not as a missing completion.
        Config::set("net.connectTimeoutSeconds", "1");
        Config::set("net.timeoutSeconds", "2");
    }
    void TearDown() override {
        // The order matters. Shutting the fetcher down can still post completions for aborted
        // reads, and these may refer to locals of a test body that has ended, so the queue is
        // cleared after the shutdown and they never run.
        server.release();
        HttpFetcher::shutdown();
        clearDatabaseOverride();
        clearMainThreadQueue();
        // These are the keys set by this fixture and its tests. A test that sets another key must
        // add it here, or the value leaks into the next test.
        for (const char* key : {"database.url", "net.connectTimeoutSeconds", "net.timeoutSeconds",
                                "net.maxResponseBytes", "net.maxReadsInFlight"})
            Config::set(key, "");
    }

    /// Reads `path` and waits for the completion.
    DataResult read(const std::string& path) {
        std::optional<DataResult> got;
        Database::reference(path).getValueAsync([&](const DataResult& r) { got = r; });
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // recorded here and the caller gets a default result.
        EXPECT_TRUE(drainUntil([&] { return got.has_value(); })) << "no completion for " << path;
        return got.value_or(DataResult{});
    }

    TestServer server;
};

TEST_F(DatabaseTest, GoodRecordGivesNumbersTextsAndAbsentNodes) {
    server.answer("/db/VersionManagement.json", {200, kRecord});
    const DataResult r = read("VersionManagement");
    ASSERT_TRUE(r.succeeded) << r.error;
    ASSERT_TRUE(r.snapshot.exists());

    EXPECT_TRUE(r.snapshot.child("DelayTime").value().isNumber());
    EXPECT_DOUBLE_EQ(r.snapshot.child("DelayTime").value().number, 25.0);
    EXPECT_DOUBLE_EQ(r.snapshot.child("TurnCount").value().number, 2.9);
    // A slash-separated path and chained child() calls must reach the same node.
    EXPECT_DOUBLE_EQ(r.snapshot.child("Android/MinVersion").value().number, 1.3);
    EXPECT_DOUBLE_EQ(r.snapshot.child("Android").child("MinVersion").value().number, 1.3);
    EXPECT_EQ(r.snapshot.child("Android/HardMessage").value().text, "Update now");

    // A numeric node holding text stays a text: the reader decides how to parse it.
    const DataValue current = r.snapshot.child("Android/CurrentVersion").value();
    EXPECT_TRUE(current.isText());
    EXPECT_EQ(current.text, "1.5");

    // Missing nodes, and children of missing or leaf nodes, are absent and hold nothing.
    for (const char* missing :
         {"Android/SoftMessage", "iOS/MinVersion", "DelayTime/x", "Android/MinVersion/0"}) {
        // The four paths cover a missing key in a present object, a child of a missing object, and
        // a named and a numbered child below plain numbers.
        SCOPED_TRACE(missing);
        EXPECT_FALSE(r.snapshot.child(missing).exists());
        EXPECT_TRUE(r.snapshot.child(missing).value().isNothing());
    }
    // An object has no plain value.
    EXPECT_TRUE(r.snapshot.child("Android").exists());
    EXPECT_TRUE(r.snapshot.child("Android").value().isNothing());
}

// Success and existence are separate answers: a body of null is a read that worked and found
// nothing, so a caller has to check exists() as well as succeeded.
TEST_F(DatabaseTest, AbsentRecordIsASuccessWithoutANode) {
    server.answer("/db/Nothing.json", {200, "null"});
    const DataResult r = read("Nothing");
    EXPECT_TRUE(r.succeeded) << r.error;
    EXPECT_FALSE(r.snapshot.exists());
}

TEST_F(DatabaseTest, CompletionRunsOnTheCallingThreadNotTheWorker) {
    server.answer("/db/VersionManagement.json", {200, kRecord});
    // Written without a lock, which is sound because the completion runs inside drainUntil on this
    // thread; the comparison below would expose a completion run by the worker.
    std::optional<std::thread::id> ranOn;
    Database::reference("VersionManagement").getValueAsync([&](const DataResult&) {
        ranOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(drainUntil([&] { return ranOn.has_value(); }));
    EXPECT_EQ(*ranOn, std::this_thread::get_id());
}

TEST_F(DatabaseTest, BadAnswersReachTheCallerAsFailedReads) {
    Config::set("net.maxResponseBytes", "1024");
    // The body is 9 + 4096 + 2 = 4107 bytes of well-formed JSON, so its size against the 1024
    // limit is the reason it must fail.
    const std::string big = "{\"pad\": \"" + std::string(4096, 'x') + "\"}";
    struct Case {
        const char* name;
        Answer answer;
    };
    // ServerError carries a good record, so the status must decide. The oversized body comes once
    // with a Content-Length and once in chunks, where the size shows only as data arrives.
    // DroppedMidBody is the 125-byte record plus 200 spaces: the server sends 325 / 2 = 162 bytes,
    // which hold the complete JSON, so the read must fail for the cut connection and not for a
    // parse error.
    const Case cases[] = {
        {"Malformed", {200, "{\"DelayTime\": 25,"}},
        {"NotFound", {404, "{}"}},
        {"ServerError", {500, kRecord}},
        {"OversizedWithLength", {200, big}},
        {"OversizedChunked", {200, big, false, true}},
        {"DroppedMidBody", {200, std::string(kRecord) + std::string(200, ' '), false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(std::string("/db/") + c.name + ".json", c.answer);
        const DataResult r = read(c.name);
        EXPECT_FALSE(r.succeeded);
        EXPECT_FALSE(r.error.empty());
        EXPECT_FALSE(r.snapshot.exists());
    }
    // An unscripted path is a 404 too, and the service still reads good records afterwards.
    EXPECT_FALSE(read("Unscripted").succeeded);
    server.answer("/db/Good.json", {200, kRecord});
    EXPECT_TRUE(read("Good").succeeded);
}

TEST_F(DatabaseTest, SilentServerTimesOutWithoutBlockingTheCaller) {
    // The timeout is given in fractions of a second; the held answer would otherwise wait until
    // teardown.
    Config::set("net.timeoutSeconds", "0.3");
    server.answer("/db/Slow.json", {200, kRecord, true});
    std::optional<DataResult> got;
    Database::reference("Slow").getValueAsync([&](const DataResult& r) { got = r; });
    // The call has returned with the transfer still outstanding.
    EXPECT_FALSE(got.has_value());
    // Checked before any draining, so the transfer has to be counted by the time getValueAsync
    // returns.
    EXPECT_EQ(HttpFetcher::inFlight(), 1u);

    ASSERT_TRUE(drainUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->succeeded);
    EXPECT_EQ(server.heldNow(), 1) << "the failure must come from our timeout, not the server";
    EXPECT_EQ(HttpFetcher::inFlight(), 0u);
}

// The first read proves the endpoint works. The second must then fail, which also shows that the
// earlier answer is not served again from memory.
TEST_F(DatabaseTest, ServerGoneFailsReads) {
    server.answer("/db/VersionManagement.json", {200, kRecord});
    ASSERT_TRUE(read("VersionManagement").succeeded);
    server.stop();
    const DataResult r = read("VersionManagement");
    EXPECT_FALSE(r.succeeded);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(DatabaseTest, BoundedReadsJoinTheSamePathAndFailFastOnOthers) {
    Config::set("net.maxReadsInFlight", "2");
    for (const char* path : {"/db/A.json", "/db/B.json", "/db/C.json"})
        server.answer(path, {200, kRecord, true});

    int aDone = 0, aOk = 0;
    auto onA = [&](const DataResult& r) {
        ++aDone;
        // Adds 1 for a success and 0 for a failure, so aOk can be compared with aDone.
        aOk += r.succeeded;
    };
    std::optional<DataResult> b, c;
    Database::reference("A").getValueAsync(onA);
    Database::reference("B").getValueAsync([&](const DataResult& r) { b = r; });
    // Waits until both requests sit in the server's handlers, so the two places are certainly
    // taken before C is tried.
    ASSERT_TRUE(drainUntil([&] { return server.heldNow() == 2; }));

    // The bound is reached: another path fails at once, the same path joins.
    Database::reference("C").getValueAsync([&](const DataResult& r) { c = r; });
    // With the first call this makes 100 callers of A. They share one transfer, so the in-flight
    // count stays at 2 and the server later reports a single hit.
    for (int i = 0; i < 99; ++i) Database::reference("A").getValueAsync(onA);
    EXPECT_EQ(HttpFetcher::inFlight(), 2u);
    ASSERT_TRUE(drainUntil([&] { return c.has_value(); }));
    EXPECT_FALSE(c->succeeded);
    // The queue was drained to deliver C's failure, yet no caller of A has been answered: joined
    // callers wait for the shared transfer.
    EXPECT_EQ(aDone, 0);

    // The server never goes back to holding after this, so a held answer requested later in the
    // same test would be sent at once.
    server.release();
    ASSERT_TRUE(drainUntil([&] { return aDone == 100 && b.has_value(); }));
    EXPECT_EQ(aOk, 100);
    EXPECT_TRUE(b->succeeded);
    EXPECT_EQ(server.hits("/db/A.json"), 1);
    EXPECT_EQ(server.hits("/db/C.json"), 0);

    // With the fetches done, C can be read again.
    server.answer("/db/C.json", {200, kRecord});
    EXPECT_TRUE(read("C").succeeded);
}

TEST_F(DatabaseTest, WaitersOnOneReadAreCapped) {
    server.answer("/db/A.json", {200, kRecord, true});
    int done = 0, ok = 0;
    for (std::size_t i = 0; i < kMaxWaitersPerRead + 5; ++i)
        Database::reference("A").getValueAsync([&](const DataResult& r) {
            ++done;
            ok += r.succeeded;
        });
    // The five callers beyond the cap fail while the server still holds the answer; the capped
    // number stay waiting and succeed after the release.
    ASSERT_TRUE(drainUntil([&] { return done == 5; }));
    EXPECT_EQ(ok, 0);
    server.release();
    ASSERT_TRUE(drainUntil([&] { return done == int(kMaxWaitersPerRead) + 5; }));
    EXPECT_EQ(ok, int(kMaxWaitersPerRead));
}

// Every caller sharing one late answer is a continuation of its own: a frame runs at most its
// bound of them, oldest first, so the answer costs a few short frames rather than one long one.
TEST_F(DatabaseTest, CallersOfOneLateAnswerRunOverSeveralBoundedFrames) {
    Engine engine;  // a new engine starts with an empty queue
    server.answer("/db/A.json", {200, kRecord, true});
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < kMaxWaitersPerRead; ++i)
        Database::reference("A").getValueAsync([&order, i](const DataResult& r) {
            // Failures are left out, so the list reaches full length only if each caller
            // succeeded. The index is captured by value to identify the caller.
            if (r.succeeded) order.push_back(i);
        });
    ASSERT_TRUE(drainUntil([&] { return server.heldNow() == 1; }));
    server.release();
    // Nothing drained here: the whole answer waits in the queue, as it would for a frame.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mainThreadWorkQueued() < kMaxWaitersPerRead && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(mainThreadWorkQueued(), kMaxWaitersPerRead);

    int frames = 0;
    // The limit of 1000 frames ends the loop if the steps stop running queued work.
    while (order.size() < kMaxWaitersPerRead && frames < 1000) {
        const std::size_t before = order.size();
        engine.step();
        ++frames;
        ASSERT_LE(order.size() - before, kMainThreadWorkPerFrame) << "frame " << frames;
    }
    ASSERT_EQ(order.size(), kMaxWaitersPerRead);
    // Division rounded up: 10 callers at 4 per frame would need (10 + 4 - 1) / 4 = 3 frames.
    // Equality also means that no frame before the last ran fewer than its bound.
    EXPECT_EQ(frames,
              int((kMaxWaitersPerRead + kMainThreadWorkPerFrame - 1) / kMainThreadWorkPerFrame));
    for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i) << "out of order";
}

TEST_F(DatabaseTest, ShutdownAbortsOutstandingReadsInsteadOfWaitingForTheServer) {
    // Far longer than the 5 seconds drainUntil allows, so a completion in time must come from the
    // shutdown and not from the timeout.
    Config::set("net.timeoutSeconds", "60");
    server.answer("/db/Slow.json", {200, kRecord, true});
    std::optional<DataResult> got;
    Database::reference("Slow").getValueAsync([&](const DataResult& r) { got = r; });
    ASSERT_TRUE(drainUntil([&] { return server.heldNow() == 1; }));

    HttpFetcher::shutdown();
    // The handler is still waiting, so shutdown() returned without an answer from the server.
    EXPECT_EQ(server.heldNow(), 1);
    ASSERT_TRUE(drainUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->succeeded);
    EXPECT_EQ(got->error, "aborted by shutdown");

    // The next read starts a fresh worker.
    server.answer("/db/Good.json", {200, kRecord});
    EXPECT_TRUE(read("Good").succeeded);
}

TEST_F(DatabaseTest, OverridesAnswerWithoutTheEndpoint) {
    // Text that does not parse is refused through the return value.
    EXPECT_FALSE(overrideDatabaseRecord("{not json"));
    ASSERT_TRUE(overrideDatabaseRecord(R"({"DelayTime": 7})"));
    DataResult r = read("VersionManagement");
    ASSERT_TRUE(r.succeeded);
    EXPECT_DOUBLE_EQ(r.snapshot.child("DelayTime").value().number, 7.0);

    // The forced failure takes precedence over the record set above, which is kept: switching the
    // failure off brings it back, and it answers a different path too.
    overrideDatabaseFailure(true);
    EXPECT_FALSE(read("VersionManagement").succeeded);
    overrideDatabaseFailure(false);
    EXPECT_TRUE(read("Anything").succeeded);

    clearDatabaseOverride();
    EXPECT_FALSE(read("VersionManagement").succeeded);  // the endpoint has no such record
    // The single hit belongs to the read after the override was cleared; the earlier ones never
    // reached the server.
    EXPECT_EQ(server.hits("/db/VersionManagement.json"), 1);
}

TEST_F(DatabaseTest, ShippedDefaultRecordReadsFromFile) {
    Config::set("database.url", "");
    const DataResult r = read("VersionManagement");
    ASSERT_TRUE(r.succeeded) << r.error;
    // Checks the kinds of value and that texts are present, not their content, so the shipped
    // numbers and wording can change freely. A version written as text instead of a number would
    // fail.
    EXPECT_TRUE(r.snapshot.child("DelayTime").value().isNumber());
    EXPECT_TRUE(r.snapshot.child("TurnCount").value().isNumber());
    for (const char* platform : {"Android", "iOS"}) {
        SCOPED_TRACE(platform);
        const DataSnapshot node = r.snapshot.child(platform);
        EXPECT_TRUE(node.child("MinVersion").value().isNumber());
        EXPECT_TRUE(node.child("CurrentVersion").value().isNumber());
        EXPECT_FALSE(node.child("HardMessage").value().text.empty());
        EXPECT_FALSE(node.child("SoftMessage").value().text.empty());
    }
}

TEST_F(DatabaseTest, FileEndpointsAndRefusedLocations) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ts_db_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Game");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "Game" / "Record.json") << kRecord;
    Config::set("database.url", "file://" + dir.string());
    EXPECT_TRUE(read("Game/Record").succeeded);
    EXPECT_FALSE(read("Game/Missing").succeeded);
    // If followed, this path would lead to the record that was just read successfully, so the
    // failure shows that ".." segments are refused and not that a file is missing.
    EXPECT_FALSE(read("Game/../Game/Record").succeeded);
    EXPECT_FALSE(read("").succeeded);

    Config::set("database.url", "ftp://127.0.0.1/db");
    EXPECT_FALSE(read("Game/Record").succeeded);
    std::filesystem::remove_all(dir);
}

TEST(ServiceLocationTest, ConfiguredLocationsBecomeFetchableUrls) {
    const std::string assets = "file://" + Resources::directory().string();
    struct Case {
        const char* configured;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"https://db.example.com/", "https://db.example.com"},
        {"http://127.0.0.1:8080/base", "http://127.0.0.1:8080/base"},
        {"remote", assets + "/remote"},
        {"file://remote/", assets + "/remote"},
        {"file:///srv/records", "file:///srv/records"},
        {"/srv/records", "file:///srv/records"},
        {"ftp://example.com/x", std::nullopt},
        {"gopher://example.com", std::nullopt},
        {"http://?q=1", std::nullopt},
        {"https://:@:0", std::nullopt},
        {"https:///etc/records", std::nullopt},
        {"http://db.example.com:0/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(resolveServiceLocation(c.configured), c.url);
    }
    // Leading, doubled and trailing slashes disappear, the space becomes %20, and .json follows
    // the last segment.
    EXPECT_EQ(recordUrl("http://h", "/Version Management//Android/"),
              "http://h/Version%20Management/Android.json");
}

TEST(ServiceLocationTest, RelativeLocationsFollowTheAssetsOverride) {
    // canonical() requires a path that exists, so it is applied to the temporary directory and not
    // to the folder created afterwards.
    const std::filesystem::path mine = std::filesystem::canonical(::testing::TempDir()) /
                                       ("assets_override_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mine);
    const char* before = std::getenv("TUMBLESHOT_ASSETS");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TUMBLESHOT_ASSETS", mine.c_str(), 1);
    EXPECT_EQ(resolveServiceLocation("remote"), "file://" + (mine / "remote").string());
    // Restored before the last check, telling a variable that was unset from one that had a value,
    // so later tests see the environment as it was.
    if (saved) {
        setenv("TUMBLESHOT_ASSETS", saved->c_str(), 1);
    } else {
        unsetenv("TUMBLESHOT_ASSETS");
    }
    // The same input now resolves elsewhere, so the assets directory must be looked up on each
    // call and not remembered from the first.
    EXPECT_NE(resolveServiceLocation("remote"), "file://" + (mine / "remote").string());
    std::filesystem::remove_all(mine);
}

}  // namespace
}  // namespace ts
