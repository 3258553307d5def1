// The remote version record on the game's own home screen: which prompt shows, the soft
// prompt's close and pause, the tuning values, and records that must change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/net/database_service.h"
#include "match/game_manager.h"
#include "platform/config.h"
#include "services/version_check.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

// Feeds JSON version records to the running game and reads back the prompt panel, the stored
// preference and the live manager values. platformSet and record build the JSON, serve installs it
// and steps ten frames, and the accessors below it look into the panel by child index. The app
// version and platform must be set before the home scene starts, so each fixture does that first
// in its own SetUp, while the shared TearDown clears them again. Values taken from one record stay
// in force for the next within a test, which the last-good-value tests depend on.
constexpr double kFrame = 1.0 / 60;

// The two versions are spliced in without quotes, so they arrive as JSON numbers: "1.10" is read
// as 1.1. The tag ends up in both messages and shows which platform's set was used.
std::string platformSet(const std::string& min, const std::string& current,
                        const std::string& tag) {
    return R"({"MinVersion": )" + min + R"(, "CurrentVersion": )" + current +
           R"(, "HardMessage": "hard )" + tag + R"(", "SoftMessage": "soft )" + tag + R"("})";
}

std::string record(const std::string& android, const std::string& ios,
                   const std::string& tuning = R"("DelayTime": 25, "TurnCount": 2.9)") {
    return "{" + tuning + R"(, "Android": )" + android + R"(, "iOS": )" + ios + "}";
}

class VersionPromptTest : public HomeSceneTest {
  protected:
    void SetUp() override {
        Config::set("app.version", "1.2");
        Config::set("app.platform", "android");
        laterLaunch();
        Prefs::setInt(ResourceManager::ShowAppUpdate, 0);
    }
    void TearDown() override {
        clearDatabaseOverride();
        Config::set("app.version", "");
        Config::set("app.platform", "");
    }
    void serve(const std::string& json) {
        ASSERT_TRUE(overrideDatabaseRecord(json));
        waitForRead();
    }
    /// Long enough for the next read of the record to be taken: a change applies within the
    /// read interval.
    void waitForRead() { engine.runSeconds(AdsManager::instance->versionReadSeconds + 2 * kFrame); }
    GameObject& panel() { return at(home().updateAppPanel); }
    bool hardShown() { return at(home().updateAppPanel, "Content/HardUpdate").activeSelf(); }
    bool softShown() { return at(home().updateAppPanel, "Content/SoftUpdate").activeSelf(); }
    std::string message() { return control<Text>(home().updateAppPanel, "Content/Message").text; }
};

TEST_F(VersionPromptTest, PromptFollowsThePlatformsOwnValuesWithStrictComparisons) {
    // The app is version 1.2. The hard prompt needs 1.2 < min, the soft one min < 1.2 < current.
    // In the second row 1.2 < 1.2 is false both ways, so neither shows.
    struct Case {
        const char* min;
        const char* current;
        bool panel;
        bool hard;
    } cases[] = {
        {"1.3", "1.5", true, true},     // below the minimum
        {"1.2", "1.5", false, false},   // at the minimum: nothing, even with a newer version
        {"1.0", "1.5", true, false},    // between: soft
        {"1.0", "1.2", false, false},   // at the newest: nothing
        {"1.0", "1.10", false, false},  // plain decimals: 1.10 is below 1.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.current);
        // An earlier row may have left the panel open, which would spoil a row that expects no
        // prompt.
        panel().setActive(false);
        // The iOS set would prompt the other way round: it must be ignored on Android.
        const std::string ios =
            c.hard ? platformSet("0.5", "0.9", "ios") : platformSet("9", "10", "ios");
        serve(record(platformSet(c.min, c.current, "android"), ios));
        EXPECT_EQ(panel().activeSelf(), c.panel);
        if (!c.panel) continue;
        EXPECT_EQ(hardShown(), c.hard);
        EXPECT_EQ(softShown(), !c.hard);
        EXPECT_EQ(message(), c.hard ? "hard android" : "soft android");
    }
}

TEST_F(VersionPromptTest, ClosedSoftPromptStaysClosedUntilPauseAndResume) {
    serve(record(platformSet("1.0", "1.5", "a"), platformSet("1.0", "1.5", "i")));
    ASSERT_TRUE(panel().activeSelf());
    tap(home().updateAppPanel, "Content/SoftUpdate/Later");
    for (int i = 0; i < 20; ++i) engine.step();
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(Prefs::getInt(ResourceManager::ShowAppUpdate), 1);
    engine.sendPause(true);
    engine.sendPause(false);
    for (int i = 0; i < 3; ++i) engine.step();  // read at once on coming back
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_TRUE(softShown());
}

TEST_F(VersionPromptTest, TuningValuesTakeGoodNumbersAndKeepTheLastGoodOne) {
    const std::string sets = R"(, "Android": {}, "iOS": {})";
    // DelayTime is quoted here, so a number given as text must be accepted too. This sets the 25
    // that each bad value below has to leave alone.
    serve(R"({"DelayTime": "25", "TurnCount": 2.9)" + sets + "}");
    EXPECT_FLOAT_EQ(AdsManager::instance->idleTime, 25);
    // Zero, negative, missing or garbage must not make the idle panel open every frame.
    for (const char* bad : {R"("DelayTime": 0)", R"("DelayTime": -3)", R"("DelayTime": "2,5")",
                            R"("DelayTime": "abc")", R"("Other": 1)"}) {
        SCOPED_TRACE(bad);
        serve(std::string("{") + bad + sets + "}");
        EXPECT_FLOAT_EQ(AdsManager::instance->idleTime, 25);
        EXPECT_FLOAT_EQ(AdsManager::instance->delayTime, 25);
    }
}

// The driver and tests steer what reads return: the steered record is taken at the next step,
// whatever the read interval, as scripts driving the game expect.
TEST_F(VersionPromptTest, ASteeredRecordIsTakenAtTheNextStep) {
    const std::string sets = R"(, "Android": {}, "iOS": {})";
    serve(R"({"DelayTime": 25)" + sets + "}");
    AdsManager& manager = *AdsManager::instance;
    for (int delay : {26, 27, 28}) {
        ASSERT_TRUE(
            overrideDatabaseRecord(R"({"DelayTime": )" + std::to_string(delay) + sets + "}"));
        for (int i = 0; i < 3; ++i) engine.step();
        EXPECT_FLOAT_EQ(manager.idleTime, float(delay));
    }
}

// One read at a time: a read whose completion never comes (dropped with the main-thread queue)
// holds the next ones back only until every transfer would have timed out.
TEST_F(VersionPromptTest, AReadWhoseCompletionIsLostIsGivenUp) {
    const auto delayOf = [](int seconds) {
        return R"({"DelayTime": )" + std::to_string(seconds) + R"(, "Android": {}, "iOS": {}})";
    };
    serve(delayOf(100000));  // no idle panel to stop the clock
    AdsManager& manager = *AdsManager::instance;
    // The read of a new record, its completion dropped.
    ASSERT_TRUE(overrideDatabaseRecord(delayOf(200000)));
    manager.fixedUpdate();
    clearMainThreadQueue();
    engine.runSeconds(60);
    EXPECT_FLOAT_EQ(manager.idleTime, 100000) << "a second read while the first is outstanding";
    engine.runSeconds(600);
    EXPECT_FLOAT_EQ(manager.idleTime, 200000) << "the lost read stopped the version check";
}

TEST_F(VersionPromptTest, DelayTimeOpensTheIdlePanelAfterThatLongWithoutATouch) {
    serve(record(platformSet("1.0", "1.0", "a"), platformSet("1.0", "1.0", "i")));
    AdsManager& manager = *AdsManager::instance;
    GameObject& idlePanel = *manager.idlePanel;
    engine.runSeconds(24 - (Time::realtimeSinceStartup() - manager.LastTime));
    EXPECT_FALSE(idlePanel.activeSelf()) << "open at 24 s without a touch";
    engine.runSeconds(1 + kFrame);
    EXPECT_TRUE(idlePanel.activeSelf()) << "still closed 25 s without a touch";
    EXPECT_TRUE(manager.isShowIdleAd);
}

TEST_F(VersionPromptTest, FailedReadChangesNothing) {
    serve(record(platformSet("1.3", "1.5", "a"), platformSet("1.3", "1.5", "i")));
    panel().setActive(false);
    overrideDatabaseFailure(true);
    waitForRead();
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FLOAT_EQ(AdsManager::instance->idleTime, 25);
    EXPECT_TRUE(logged("Crashed...!!"));
}

TEST_F(VersionPromptTest, LongPromptIsCutWithoutSplittingACharacter) {
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "\xC3\xA9";  // é, two bytes each
    // A minimum of 2 is above 1.2 and is enough for the hard prompt without a CurrentVersion. The
    // message is 400 bytes long.
    serve(R"({"Android": {"MinVersion": 2, "HardMessage": ")" + longText + R"("}, "iOS": {}})");
    ASSERT_TRUE(panel().activeSelf());
    const std::string shown = message();
    EXPECT_LE(shown.size(), kMaxPromptBytes);
    // Together with the check above, this allows the limit or one byte less, and the even size
    // then leaves one answer. For a limit of 301 that would be 300.
    EXPECT_GT(shown.size(), kMaxPromptBytes - 2);
    EXPECT_EQ(shown.size() % 2, 0u);
}

// A prompt of one long word (a link, say) is broken to the message's width: drawn on the real
// screen, it changes no pixel outside the panel's card.
TEST_F(VersionPromptTest, AOneWordPromptStaysInsideThePanelsCard) {
    const auto hardPrompt = [](const std::string& text) {
        return R"({"Android": {"MinVersion": 2, "HardMessage": ")" + text + R"("}, "iOS": {}})";
    };
    serve(hardPrompt("-"));
    engine.runSeconds(1);  // the panel has faded in
    ASSERT_TRUE(panel().activeSelf());
    const Image before = render.captureScreen();
    serve(hardPrompt(std::string(kMaxPromptBytes, 'W')));
    ASSERT_EQ(message().size(), kMaxPromptBytes);
    const Image after = render.captureScreen();
    ASSERT_EQ(after.bytes.size(), before.bytes.size());

    const UiRect card =
        at(home().updateAppPanel, "Content").getComponent<RectTransform>()->screenRect();
    int outside = 0, inside = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const std::size_t i = (std::size_t(y) * after.width + x) * after.channels;
            if (std::equal(&after.bytes[i], &after.bytes[i] + after.channels, &before.bytes[i]))
                continue;
            (card.contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 0) << "the prompt was not drawn";
    EXPECT_EQ(outside, 0) << "the prompt runs past the card's sides";
}

// A home screen or match that opens is tuned by the record from its first frames, not a read
// interval later.
TEST_F(VersionPromptTest, AMatchOpenedAfterTheRecordIsTunedAtOnce) {
    serve(R"({"DelayTime": 25, "TurnCount": 2.9, "Android": {}, "iOS": {}})");
    ASSERT_TRUE(SceneManager::loadScene("VsPlayer"));
    for (int i = 0; i < 3; ++i) engine.step();
    ASSERT_TRUE(gameManager::instance);
    EXPECT_EQ(gameManager::instance->turnsBetweenAds, 2);
}

TEST_F(VersionPromptTest, TurnCountReachesTheLiveMatchTruncatedAndKeepsItsLastGoodValue) {
    ASSERT_TRUE(SceneManager::loadScene("VsPlayer"));
    for (int i = 0; i < 5; ++i) engine.step();
    ASSERT_TRUE(gameManager::instance);
    const std::string sets = R"(, "Android": {}, "iOS": {})";
    serve(R"({"DelayTime": 25, "TurnCount": 2.9)" + sets + "}");
    EXPECT_EQ(gameManager::instance->turnsBetweenAds, 2);
    for (const char* bad : {R"("TurnCount": 0.5)", R"("TurnCount": -4)", R"("TurnCount": "x")"}) {
        SCOPED_TRACE(bad);
        serve(std::string("{") + bad + sets + "}");
        EXPECT_EQ(gameManager::instance->turnsBetweenAds, 2);
    }
}

TEST(VersionNumbers, DecimalParsingIsWholeAndLocaleFree) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"1.5", true, 1.5f}, {"2", true, 2},   {"1.10", true, 1.1f}, {"1.0.0", false, 0},
                 {"1,5", false, 0},   {"", false, 0},   {"1.5a", false, 0},   {" 1", false, 0},
                 {"nan", false, 0},   {"inf", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = parseDecimal(c.text);
        // Stops before the dereference below when a text that should parse gave no value.
        ASSERT_EQ(v.has_value(), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(*v, c.value);
        }
    }
}

// The first home screen of a run, before any match has been played: the prompt shows there too.
class FirstHomeScreenTest : public VersionPromptTest {
  protected:
    void SetUp() override {
        Config::set("app.version", "1.2");
        Config::set("app.platform", "android");
        ASSERT_TRUE(overrideDatabaseRecord(record(platformSet("1.3", "1.5", "a"), "{}")));
    }
    void expectHardPrompt() {
        waitForRead();
        EXPECT_TRUE(panel().activeSelf());
        EXPECT_TRUE(hardShown());
        EXPECT_EQ(message(), "hard a");
    }
};

TEST_F(FirstHomeScreenTest, FreshInstall) {
    freshInstall();
    expectHardPrompt();
}

TEST_F(FirstHomeScreenTest, LaterLaunchThroughTheSplash) {
    Prefs::setInt(ResourceManager::IsGameLoadedFirst, 1);
    launch();
    ASSERT_TRUE(SceneManager::loadScene(0));
    // Waits at most 1200 frames, 20 s at 60 frames a second, and stops as soon as the home scene
    // is active. The assertion after the loop catches a timeout.
    for (int i = 0; i < 60 * 20 && SceneManager::activeSceneName() != "HomeScene"; ++i)
        engine.step();
    ASSERT_EQ(SceneManager::activeSceneName(), "HomeScene");
    ASSERT_TRUE(HomeScript::instance);
    expectHardPrompt();
}

// A version name that is not one decimal number compares nothing, even against a record that
// would otherwise demand an update.
class DottedVersionNameTest : public VersionPromptTest {
  protected:
    void SetUp() override {
        Config::set("app.version", "1.0.0");
        Config::set("app.platform", "android");
        // Taken before the launch, so a line logged while the scene starts is found as well.
        before = Log::lineCount();
        laterLaunch();
    }
    std::size_t before = 0;
};

TEST_F(DottedVersionNameTest, NoPromptAndOneLogLine) {
    serve(record(platformSet("5", "6", "a"), platformSet("5", "6", "i")));
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_TRUE(Log::contains("is not one decimal number", before));
}

}  // namespace
}  // namespace ts::test
