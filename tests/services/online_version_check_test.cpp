// The version check against a real HTTP endpoint on loopback: a record the home screen and a
// match take, and answers that must change nothing (an error status, a refused connection, a
// server that never answers, a dropped body, garbage, a body past the client's size bound), with
// every frame returning while they are outstanding.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/net/database_service.h"
#include "engine/net/http_fetcher.h"
#include "match/game_manager.h"
#include "platform/config.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

constexpr const char* kRecordPath = "/db/VersionManagement.json";

// Every value here moves something away from its start: a shorter idle threshold, a turn count
// of 2 and a hard prompt for the 1.2 the tests run as. A fault that let it through would show.
const std::string kRecord = R"({"DelayTime": 5, "TurnCount": 2.9,
    "Android": {"MinVersion": 9, "CurrentVersion": 10, "HardMessage": "update"},
    "iOS": {"MinVersion": 9, "CurrentVersion": 10, "HardMessage": "update"}})";

/// A loopback port bound and never listened on: connections to it are refused, and no other
/// process can take it while this lives.
class RefusingPort {
  public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), size) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

  private:
    int fd_;
    int port_ = 0;
};

class OnlineVersionCheckTest : public HomeSceneTest {
  protected:
    void SetUp() override {
        Config::set("app.version", "1.2");
        Config::set("app.platform", "android");
        Config::set("database.url", server.base() + "/db");
        Config::set("net.connectTimeoutSeconds", "1");
        // Far beyond the wall-time bound of the frame loops: a frame that waited for a server
        // that never answers would run the loop out of time rather than see the timeout.
        Config::set("net.timeoutSeconds", "120");
    }
    void TearDown() override {
        server.release();
        HttpFetcher::shutdown();
        clearMainThreadQueue();
        for (const char* key : {"app.version", "app.platform", "database.url",
                                "net.connectTimeoutSeconds", "net.timeoutSeconds"})
            Config::set(key, "");
    }

    /// Steps `frames` frames and then on until `answered()`, for at most 20 s of wall time;
    /// the frames stepped. Fewer than `frames` means a frame waited on the network.
    int stepFrames(int frames, const std::function<bool()>& answered) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int stepped = 0;
        while ((stepped < frames || !answered()) && std::chrono::steady_clock::now() < giveUp) {
            engine.step();
            ++stepped;
        }
        return stepped;
    }
    /// The record's values were taken (its lines are logged once, when they first change).
    static bool recordTaken() { return Log::contains("VersionManagement read"); }
    bool promptShown() { return home().updateAppPanel->activeSelf(); }
    static AdsManager& manager() { return *AdsManager::instance; }
    static void openMatch() { ASSERT_TRUE(SceneManager::loadScene("VsPlayer")); }

    TestServer server;
};

TEST_F(OnlineVersionCheckTest, RecordFromTheServerReachesTheHomeScreenAndTheMatch) {
    server.answer(kRecordPath, {200, kRecord});
    Log::clear();
    laterLaunch();
    stepFrames(30, [] { return recordTaken(); });
    ASSERT_TRUE(recordTaken());
    EXPECT_GT(server.hits(kRecordPath), 0);
    EXPECT_FLOAT_EQ(manager().idleTime, 5);
    EXPECT_TRUE(promptShown());

    openMatch();
    const auto turnCountTaken = [] {
        return gameManager::instance && gameManager::instance->turnsBetweenAds == 2;
    };
    stepFrames(30, turnCountTaken);
    EXPECT_TRUE(turnCountTaken());
}

// The record changes once a release: a resting home screen reads it at most once per configured
// interval (not every physics step, which was about 50 requests a second), and logs its values
// once, not at every read.
class RestingHomeScreenTest : public OnlineVersionCheckTest {
  protected:
    void TearDown() override {
        Config::set("versionCheck.readIntervalSeconds", "");
        OnlineVersionCheckTest::TearDown();
    }
    void expectReadsEvery(double seconds) {
        server.answer(kRecordPath, {200, R"({"DelayTime": 40, "TurnCount": 4})"});
        Log::clear();
        laterLaunch();
        stepFrames(30, [] { return recordTaken(); });
        ASSERT_TRUE(recordTaken());
        EXPECT_DOUBLE_EQ(manager().versionReadSeconds, seconds);
        const int hits = server.hits(kRecordPath);
        const std::size_t from = Log::lineCount();
        engine.runSeconds(10);  // the idle panel, which stops the reads, is 40 s away
        const int reads = server.hits(kRecordPath) - hits;
        EXPECT_LE(reads, int(10 / seconds) + 1);
        EXPECT_GE(reads, 1) << "the record is still read while online";
        EXPECT_EQ(Log::linesSince(from), std::vector<std::string>{})
            << "nothing changed, so nothing is logged";
    }
};

// A change on the server is taken within the interval (plus the transfer), wherever between two
// reads it lands. Frames are paced a little, so a loopback transfer takes a frame or two.
TEST_F(RestingHomeScreenTest, AChangeOnTheServerIsTakenWithinTheInterval) {
    server.answer(kRecordPath, {200, R"({"DelayTime": 40})"});
    laterLaunch();
    stepFrames(30, [] { return recordTaken(); });
    ASSERT_TRUE(recordTaken());
    const auto paced = [this] {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    float delay = 40;
    for (double wait : {0.0, 0.37, 0.5, 0.81}) {
        SCOPED_TRACE(wait);
        for (const double until = Time::realtimeSinceStartup() + wait;
             Time::realtimeSinceStartup() < until;)
            paced();
        delay += 1;
        server.answer(kRecordPath, {200, R"({"DelayTime": )" + std::to_string(delay) + "}"});
        const double changedAt = Time::realtimeSinceStartup();
        while (manager().idleTime != delay && Time::realtimeSinceStartup() - changedAt < 5) paced();
        EXPECT_EQ(manager().idleTime, delay);
        EXPECT_LE(Time::realtimeSinceStartup() - changedAt, manager().versionReadSeconds + 0.2);
    }
}

TEST_F(RestingHomeScreenTest, ShippedIntervalReadsOnceASecond) {
    expectReadsEvery(AdsManager::kVersionReadSeconds);
}

TEST_F(RestingHomeScreenTest, ConfiguredIntervalIsHonoured) {
    Config::set("versionCheck.readIntervalSeconds", "3");
    expectReadsEvery(3);
}

struct Fault {
    const char* name;
    Answer answer;
    bool refused = false;    ///< Nothing listens: the connection is refused.
    bool oversized = false;  ///< The record, padded past the client's size bound.
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class OnlineVersionFaultTest : public OnlineVersionCheckTest,
                               public ::testing::WithParamInterface<Fault> {};

TEST_P(OnlineVersionFaultTest, NothingChangesAndNoFrameWaits) {
    const Fault& fault = GetParam();
    RefusingPort refusing;
    if (fault.refused) {
        ASSERT_NE(refusing.port(), 0);
        Config::set("database.url", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/db");
    }
    Answer answer = fault.answer;
    if (fault.oversized) {
        // Past the client's bound, a record that would otherwise be taken.
        answer.body = kRecord;
        answer.body.insert(
            answer.body.size() - 1,
            R"(, "Pad": ")" + std::string(FetchLimits::fromConfig().maxBytes, 'x') + "\"");
    }
    server.answer(kRecordPath, answer);
    // With a server that never answers, the evidence is the request held there; otherwise the
    // reads of those frames have all ended (their completions run in the frame after).
    const std::function<bool()> answered = [&] {
        return answer.held ? server.heldNow() > 0 : HttpFetcher::inFlight() == 0;
    };
    const int frames = 300;  // five seconds of play, about five reads

    Log::clear();
    laterLaunch();
    EXPECT_GE(stepFrames(frames, answered), frames) << "a frame waited on the network";
    ASSERT_TRUE(answered()) << "no read reached its end";
    engine.step();
    EXPECT_FALSE(recordTaken());
    EXPECT_FLOAT_EQ(manager().idleTime, AdsManager::kStartIdleTime);
    EXPECT_FLOAT_EQ(manager().delayTime, AdsManager::kStartIdleTime);
    EXPECT_FLOAT_EQ(manager().androidMinVersion, 0);
    EXPECT_FALSE(promptShown());
    if (answer.held) {
        EXPECT_EQ(server.hits(kRecordPath), 1) << "reads piled up on the server";
    }

    openMatch();
    EXPECT_GE(stepFrames(frames, answered), frames) << "a frame waited on the network";
    ASSERT_TRUE(answered()) << "no read reached its end";
    engine.step();
    ASSERT_TRUE(gameManager::instance);
    EXPECT_FALSE(recordTaken());
    EXPECT_EQ(gameManager::instance->turnsBetweenAds, 4);
    EXPECT_FLOAT_EQ(manager().idleTime, AdsManager::kStartIdleTime);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OnlineVersionFaultTest,
    ::testing::Values(Fault{"ServerError", {500, kRecord}},
                      Fault{"ConnectionRefused", {200, kRecord}, true},
                      Fault{"NeverAnswers", {200, kRecord, true}},
                      Fault{"DroppedHalfway", {200, kRecord, false, false, true}},
                      Fault{"NotJson", {200, "<html><body>Service Unavailable</body></html>"}},
                      Fault{"CutOffJson", {200, kRecord.substr(0, kRecord.size() / 2)}},
                      Fault{"PastTheSizeBound", {200, kRecord}, false, true}),
    [](const ::testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ts::test
