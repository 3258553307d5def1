// Watching the last match again in the game: a match reached from the home screen is recorded
// from the frame its scene loads; "watch again" on its victory panel plays it back to the same
// end, bit for bit; the replayed match's prize is paid into a store of its own, never the
// player's; the replay bar takes the viewer's presses (4x, home) while the match takes the
// recorded ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/autoplay.h"
#include "app/driver.h"
#include "app/driver_paths.h"
#include "app/finger_click.h"
#include "app/replay_run.h"
#include "app/replay_watch.h"
#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/device/device_services.h"
#include "engine/input/input_injector.h"
#include "engine/replay/replay_file.h"
#include "engine/store/store_service.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "match/shot_hint.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/replay.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

std::vector<float> bodies() {
    std::vector<float> out;
    for (Rigidbody* body : Physics::allBodies()) {
        Vec3 p = body->gameObject().transform().position();
        Vec3 v = body->velocity();
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z}) out.push_back(f);
    }
    return out;
}

GameObject* named(GameObject* root, std::string_view name) {
    if (!root || root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (GameObject* found = named(root->child(i), name)) return found;
    return nullptr;
}

/// A game on a store file of its own, with the replays plugged in, on the match screen as the
/// home screen opens it.
class WatchAgain : public ::testing::Test {
  protected:
    WatchAgain()
        : dir_(std::filesystem::path(::testing::TempDir()) /
               ("watch_again_" + std::to_string(::getpid()))),
          runtime_((Log::setEcho(false), std::filesystem::remove_all(dir_), options())),
          replays_(runtime_.dataDirectory()) {
        runtime_.engine().addSystem(replays_);
    }
    ~WatchAgain() override { std::filesystem::remove_all(dir_); }

    RuntimeOptions options() const {
        RuntimeOptions o;
        o.draw = false;
        o.offline = true;
        o.frameStep = 0.02;
        o.seed = 3;
        o.dataDir = dir_.string();
        return o;
    }

    /// Steps until `done` holds; false when it did not within `frames`.
    template <class F>
    bool stepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) runtime_.engine().step();
        return done();
    }

    /// Plays a match from the home screen to its victory panel, and the frame after it;
    /// `meddle` runs once the match scene is up, before the first shot.
    MatchResult playFromHome(const std::function<void()>& meddle = {}) {
        EXPECT_TRUE(runtime_.startScene("HomeScene"));
        runtime_.engine().runFrames(5);
        EXPECT_TRUE(SceneManager::loadSceneAsync("VsComputer"));
        EXPECT_TRUE(stepUntil([] { return SceneManager::activeSceneName() == "VsComputer"; }, 100));
        if (meddle) meddle();
        AutoplayOptions ao;
        ao.loadScene = false;
        MatchResult r = playMatch(runtime_, ao);
        end_ = bodies();
        endTime_ = Time::time();
        runtime_.engine().step();  // the recording is written as the next frame begins
        return r;
    }

    UiRect rectOf(const char* path, const char* name) {
        GameObject* o = named(resolvePath(path), name);
        EXPECT_NE(o, nullptr) << name;
        auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
        if (!rect) return {};
        rect->forceLayout();
        return rect->screenRect();
    }

    void press(const char* name) {
        InputInjector finger(*InputSystem::current());
        const Vec2 at = centreOf("Canvas/ReplayBar", name);
        finger.pointerDown(at);
        finger.pointerUp(at);
        runtime_.engine().runFrames(2);
    }

    /// The colour a bar control wears now.
    Color faceOf(const char* name) {
        GameObject* o = named(resolvePath("Canvas/ReplayBar"), name);
        auto* image = o ? o->getComponent<UiImage>() : nullptr;
        return image ? image->color : Color{};
    }

    Vec2 centreOf(const char* path, const char* name) {
        GameObject* o = named(resolvePath(path), name);
        EXPECT_NE(o, nullptr) << name;
        auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
        if (!rect) return {};
        rect->forceLayout();
        return rect->screenRect().center();
    }

    nlohmann::json drive(const nlohmann::json& request) {
        nlohmann::json reply = driver_.handle(request.dump());
        EXPECT_TRUE(reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
        return reply.value("result", nlohmann::json());
    }

    /// Sets the ad manager's idle threshold as a test script does, through the driver.
    void setIdleThreshold(double seconds) {
        drive({{"op", "set"},
               {"path", "AdsManager"},
               {"behaviour", "AdsManager"},
               {"field", "idleTime"},
               {"value", seconds}});
    }

    /// Watches the last match to its end, which must be the recorded one, bit for bit.
    void watchToTheRecordedEnd() {
        const std::size_t logFrom = Log::lineCount();
        ASSERT_TRUE(Replays::watchLastMatch());
        runtime_.engine().step();
        ASSERT_TRUE(stepUntil([] { return !Replays::watching(); }, 60000));
        EXPECT_FALSE(Log::contains("parts from the recording", logFrom));
        EXPECT_EQ(bodies(), end_);
    }

    std::filesystem::path dir_;
    Runtime runtime_;
    MatchReplays replays_;
    Driver driver_{runtime_};
    std::vector<float> end_;
    double endTime_ = 0;
};

TEST_F(WatchAgain, PlaysEveryFrameAndWritesNothingToThePlayersStore) {
    MatchResult r = playFromHome();
    ASSERT_TRUE(r.over) << describeResult(r);
    ASSERT_FALSE(Replays::lastMatchFile().empty());
    EXPECT_TRUE(std::filesystem::exists(Replays::lastMatchFile()));
    const int coins = Prefs::getInt(ResourceManager::Coins);
    const std::size_t logFrom = Log::lineCount();

    runtime_.engine().step();  // the replay row comes up with the victory panel
    GameObject* watch = named(resolvePath("Canvas/ReplayRow"), "WatchAgain");
    ASSERT_NE(watch, nullptr);
    ASSERT_EQ(clickAsFinger(*watch).refused, "");
    runtime_.engine().runFrames(kClickFrames);
    ASSERT_TRUE(Replays::watching());
    // What the replayed match pays (its victory panel pays as the match's did) goes elsewhere.
    EXPECT_FALSE(currentStore()->isPersistent());
    Prefs::setInt(ResourceManager::Coins, coins + 400);
    float progress = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            EXPECT_GE(Replays::progress(), progress);
            progress = Replays::progress();
            return !Replays::watching();
        },
        40000));
    EXPECT_EQ(progress, 1.0f);
    // The replay runs on the recording's clock to its last frame, in step with the recording
    // although the same process played the match before.
    EXPECT_EQ(endTime_, Time::time());
    EXPECT_FALSE(Log::contains("parts from the recording", logFrom));
    EXPECT_EQ(bodies(), end_);

    Replays::leave(true);
    EXPECT_TRUE(currentStore()->isPersistent());
    EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), coins);
    EXPECT_TRUE(stepUntil([] { return SceneManager::activeSceneName() == "HomeScene"; }, 300));
}

TEST_F(WatchAgain, TheBarTakesTheViewersPressesWhileTheMatchTakesTheRecordedOnes) {
    ASSERT_TRUE(playFromHome().over);
    const double watchFrom = Time::realtimeSinceStartup();
    ASSERT_TRUE(Replays::watchLastMatch());
    runtime_.engine().step();
    runtime_.engine().runFrames(30);  // the bar lays itself out once shown
    ASSERT_TRUE(Replays::watching());
    InputInjector finger(*InputSystem::current());
    Vec2 fast = centreOf("Canvas/ReplayBar", "Speed4");
    finger.pointerDown(fast);
    finger.pointerUp(fast);
    runtime_.engine().runFrames(3);
    EXPECT_EQ(Replays::speed(), 4);
    EXPECT_EQ(replays_.framesPerShownFrame(), 4);
    const int played = int(Replays::progress() * 1000);
    Vec2 home = centreOf("Canvas/ReplayBar", "Home");
    finger.pointerDown(home);
    finger.pointerUp(home);
    runtime_.engine().step();
    EXPECT_FALSE(Replays::watching());
    EXPECT_GT(played, 0);
    // The viewer's clock went on while it watched, and the press on HOME was its touch: the
    // idle watch does not take the whole replay for time left untouched.
    EXPECT_GT(Time::realtimeSinceStartup(), watchFrom);
    EXPECT_GT(Input::lastTouchTime(), watchFrom);
    EXPECT_TRUE(stepUntil([] { return SceneManager::activeSceneName() == "HomeScene"; }, 300));
    EXPECT_TRUE(currentStore()->isPersistent());
}

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A watched match is plainly a replay: a REPLAY badge, its own bar clear of both counts with the
// chosen speed lit, no newcomer's hint, dimmed sliders and no "Your Turn"; END runs through the
// rest in a few shown frames instead of at the speed it was played.
TEST_F(WatchAgain, AWatchedMatchIsPlainlyAReplayAndEndGoesToTheEnd) {
    ASSERT_TRUE(playFromHome().over);
    ASSERT_TRUE(Replays::watchLastMatch());
    runtime_.engine().step();
    bool saidYourTurn = false;
    for (int i = 0; i < 200; ++i) {
        runtime_.engine().step();
        GameObject* banner = GameObject::findWithTag("PlayerTurn");
        const Text* text = banner ? banner->getComponentInChildren<Text>() : nullptr;
        saidYourTurn = saidYourTurn || (text && text->text == "Your Turn");
    }
    ASSERT_TRUE(Replays::watching());
    EXPECT_FALSE(saidYourTurn);
    GameObject* badge = named(resolvePath("Canvas/ReplayBar"), "Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeInHierarchy());
    const Text* badgeText = badge->getComponentInChildren<Text>();
    ASSERT_NE(badgeText, nullptr);
    EXPECT_EQ(badgeText->text.rfind("REPLAY", 0), 0u) << badgeText->text;
    const UiRect bar = rectOf("Canvas/ReplayBar", "Bar");
    for (const char* side : {"Canvas/Player1", "Canvas/Player2"})
        EXPECT_FALSE(overlaps(bar, rectOf(side, "Count"))) << side;
    auto* hint = GameObject::findObjectOfType<ShotHint>(true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->gameObject().activeInHierarchy());
    for (Slider* slider :
         {gameManager::instance->player1Slider.get(), gameManager::instance->player2Slider.get()})
        EXPECT_LT(slider->gameObject().getComponent<RectTransform>()->alpha, 1.0f);

    const Color lit = faceOf("Speed1");
    EXPECT_NE(lit, faceOf("Speed4"));
    press("Speed4");
    EXPECT_EQ(faceOf("Speed4"), lit);
    EXPECT_NE(faceOf("Speed1"), lit);
    press("ToEnd");
    EXPECT_EQ(faceOf("ToEnd"), lit);
    EXPECT_NE(faceOf("Speed4"), lit);
    int shown = 0;
    while (Replays::watching() && shown < 2000) {
        for (int n = replays_.framesPerShownFrame(), i = 0; i < n; ++i) runtime_.engine().step();
        ++shown;
    }
    EXPECT_FALSE(Replays::watching());
    EXPECT_LT(shown, 1000) << "shown frames on the way to the end";
    EXPECT_EQ(bodies(), end_);
    runtime_.engine().step();  // the match screen is itself again on the victory panel
    EXPECT_TRUE(hint->gameObject().activeInHierarchy());
}

// The idle panel of the recorded match comes up in its replay at the same frames, although the
// viewer touched the screen later (the touches before the match are in the file); once the replay
// ends the viewer's own idle watch is as it was, and the watch was its touch.
TEST_F(WatchAgain, TheIdlePanelComesUpInTheReplayAsInTheMatch) {
    const MatchResult r = playFromHome([&] { setIdleThreshold(2.5); });
    ASSERT_TRUE(r.over);
    ASSERT_GT(r.idleTaps, 0) << "the idle panel never came up in the match";
    // The viewer's own idle watch: the panel put away, a threshold of its own.
    if (AdsManager::instance->isShowIdleAd) AdsManager::instance->ContinuePlayingBtnClk();
    AdsManager::instance->idleTime = 500;
    runtime_.engine().runFrames(30);
    InputSystem::current()->noteTouch();
    runtime_.engine().runFrames(10);
    ASSERT_FALSE(AdsManager::instance->isShowIdleAd);
    const double watchFrom = Time::realtimeSinceStartup();
    watchToTheRecordedEnd();
    runtime_.engine().step();
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_FALSE(AdsManager::instance->isShowIdleAd);
    EXPECT_EQ(AdsManager::instance->idleTime, 500);
    EXPECT_GT(Input::lastTouchTime(), watchFrom);
}

// An online match shows interstitials between turns. Its replay begins with the ad network as
// the match began with it (what it serves, its chance of a fill, the ads the game holds) although
// the viewer's network serves otherwise by now, and the viewer's comes back when the watch ends.
TEST_F(WatchAgain, TheAdNetworkIsReplayedAsTheMatchBeganWithIt) {
    setReachabilityOverride(true);
    AdNetwork& network = AdNetwork::instance();
    network.settings().setLoadSeconds(AdFormat::Interstitial, 0.3);
    network.settings().setFillRate(AdFormat::Interstitial, 0.7);  // the network's chance counts
    bool adShown = false;
    const MatchResult r = playFromHome([&] { setIdleThreshold(1e9); });
    ASSERT_TRUE(r.over);
    std::string refused;
    auto file = readReplayFile(Replays::lastMatchFile(), refused);
    ASSERT_TRUE(file) << refused;
    for (const ReplayEvent& e : file->events)
        if (const auto* n = std::get_if<AdNotice>(&e.what))
            adShown = adShown || (n->kind == AdNoticeKind::Opened);
    ASSERT_TRUE(adShown) << "no interstitial was shown in the match";
    // The viewer's network serves otherwise now: interstitials fail to show and load slowly.
    network.settings().setFailToShow(AdFormat::Interstitial, true);
    network.settings().setLoadSeconds(AdFormat::Interstitial, 7);
    watchToTheRecordedEnd();
    runtime_.engine().step();
    EXPECT_TRUE(network.settings().get(AdFormat::Interstitial).failToShow);
    EXPECT_EQ(network.settings().get(AdFormat::Interstitial).loadSeconds, 7);
}

// A watched match that parts from its recording (here: a file edited on disk) stands still at
// that frame and says so, instead of making up the rest of a match; HOME still leaves it.
TEST_F(WatchAgain, AReplayThatPartsStandsStillThereAndSaysSo) {
    ASSERT_TRUE(playFromHome().over);
    std::string refused;
    auto file = readReplayFile(Replays::lastMatchFile(), refused);
    ASSERT_TRUE(file) << refused;
    // A lift, where a pull is measured: moved, it plays another shot.
    int lifts = 0;
    for (ReplayEvent& e : file->events)
        if (auto* in = std::get_if<InputEvent>(&e.what))
            if (auto* lift = std::get_if<PointerUpEvent>(in); lift && ++lifts == 5)
                lift->position = lift->position + Vec2{25, 25};
    ASSERT_GE(lifts, 5);
    std::ofstream(Replays::lastMatchFile(), std::ios::binary | std::ios::trunc) << file->encode();

    ASSERT_TRUE(Replays::watchLastMatch());
    ASSERT_TRUE(stepUntil([] { return !Replays::viewerNote().empty(); }, 20000));
    EXPECT_NE(Replays::viewerNote().find("STOPS HERE"), std::string::npos);
    runtime_.engine().runFrames(2);
    GameObject* note = named(resolvePath("Canvas/ReplayBar"), "Note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->activeInHierarchy());
    const double stoodAt = Time::time();
    const float progress = Replays::progress();
    runtime_.engine().runFrames(300);
    EXPECT_TRUE(Replays::watching());
    EXPECT_EQ(Time::time(), stoodAt);
    EXPECT_EQ(Replays::progress(), progress);
    EXPECT_LT(progress, 1.0f);
    press("Home");
    EXPECT_TRUE(stepUntil([] { return SceneManager::activeSceneName() == "HomeScene"; }, 300));
}

// A test that changes the match through the driver (a field set, an operation run) gets a replay
// that makes the same changes at the same frames: it plays to the recorded end, not into another
// match.
TEST_F(WatchAgain, ChangesMadeThroughTheDriverAreReplayedToo) {
    const MatchResult r = playFromHome([&] {
        const std::string robot =
            drive({{"op", "find"}, {"behaviour", "RobotPlayer"}, {"all", true}})[0]["path"];
        runtime_.engine().runFrames(30);
        // The computer aims at player 1's marbles, and the idle panel never comes up.
        drive({{"op", "set"},
               {"path", robot},
               {"behaviour", "RobotPlayer"},
               {"field", "targetTag"},
               {"value", "Type1"}});
        setIdleThreshold(1e9);
    });
    ASSERT_TRUE(r.over);
    const std::size_t logFrom = Log::lineCount();
    ASSERT_TRUE(Replays::watchLastMatch());
    runtime_.engine().step();
    // Seconds asked for are seconds of the replay, although it set the clock back to its own.
    runtime_.engine().runSeconds(3);
    ASSERT_TRUE(Replays::watching());
    EXPECT_LT(Replays::progress(), 0.5f);
    ASSERT_TRUE(stepUntil([] { return !Replays::watching(); }, 40000));
    EXPECT_FALSE(Log::contains("parts from the recording", logFrom));
    EXPECT_EQ(endTime_, Time::time());
    EXPECT_EQ(bodies(), end_);
}

// A match reached from the home screen, recorded from the frame its scene finished loading,
// plays back in a fresh game to the same end, bit for bit.
TEST(InGameRecording, PlaysBackInAFreshGameToTheBit) {
    Log::setEcho(false);
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("in_game_recording_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<float> end;
    double endTime = 0;
    std::string path;
    {
        RuntimeOptions o;
        o.draw = false;
        o.offline = true;
        o.frameStep = 0.02;
        o.seed = 8;
        o.dataDir = dir.string();
        Runtime runtime(o);
        MatchReplays replays(runtime.dataDirectory());
        runtime.engine().addSystem(replays);
        ASSERT_TRUE(runtime.startScene("HomeScene"));
        runtime.engine().runFrames(7);
        ASSERT_TRUE(SceneManager::loadSceneAsync("VsComputer"));
        for (int i = 0; i < 100 && SceneManager::activeSceneName() != "VsComputer"; ++i)
            runtime.engine().step();
        AutoplayOptions ao;
        ao.loadScene = false;
        ASSERT_TRUE(playMatch(runtime, ao).over);
        end = bodies();
        endTime = Time::time();
        runtime.engine().step();
        path = Replays::lastMatchFile();
    }
    std::string refused;
    auto file = readReplayFile(path, refused);
    ASSERT_TRUE(file) << refused;
    EXPECT_GT(file->clock.frameCount, 7);  // it began where the match did, not at the start
    Runtime runtime(replayRuntimeOptions(*file, true));
    ReplayOutcome back = playReplay(runtime, *file);
    EXPECT_FALSE(back.divergedAt) << back.divergedAt.value_or(-1) << ": " << back.divergence;
    EXPECT_EQ(end, bodies());
    EXPECT_EQ(endTime, Time::time());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
