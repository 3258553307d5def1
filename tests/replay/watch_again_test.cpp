// Watching the last match again in the game: a match reached from the home screen is recorded
// from the frame its scene loads; "watch again" on its victory panel plays it back to the same
// end, bit for bit; the replayed match's prize is paid into a store of its own, never the
// player's; the replay bar takes the viewer's presses (4x, home) while the match takes the
// recorded ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/autoplay.h"
#include "app/driver_paths.h"
#include "app/finger_click.h"
#include "app/replay_run.h"
#include "app/replay_watch.h"
#include "app/runtime.h"
#include "engine/input/input_injector.h"
#include "engine/replay/replay_file.h"
#include "engine/store/store_service.h"
#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/replay.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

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

    /// Plays a match from the home screen to its victory panel, and the frame after it.
    MatchResult playFromHome() {
        EXPECT_TRUE(runtime_.startScene("HomeScene"));
        runtime_.engine().runFrames(5);
        EXPECT_TRUE(SceneManager::loadSceneAsync("VsComputer"));
        EXPECT_TRUE(stepUntil([] { return SceneManager::activeSceneName() == "VsComputer"; }, 100));
        AutoplayOptions ao;
        ao.loadScene = false;
        MatchResult r = playMatch(runtime_, ao);
        end_ = bodies();
        endTime_ = Time::time();
        runtime_.engine().step();  // the recording is written as the next frame begins
        return r;
    }

    Vec2 centreOf(const char* path, const char* name) {
        GameObject* o = named(resolvePath(path), name);
        EXPECT_NE(o, nullptr) << name;
        auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
        if (!rect) return {};
        rect->forceLayout();
        return rect->screenRect().center();
    }

    std::filesystem::path dir_;
    Runtime runtime_;
    MatchReplays replays_;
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
    EXPECT_TRUE(stepUntil([] { return SceneManager::activeSceneName() == "HomeScene"; }, 300));
    EXPECT_TRUE(currentStore()->isPersistent());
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
