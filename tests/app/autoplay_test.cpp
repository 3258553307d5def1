// Whole matches played by the autoplayer through the finger path: a match against the computer
// ends on the victory panel, a seed replays the same match, and full-screen ads closed by tapping
// never cost the next shot.

#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/finger_player.h"
#include "app/runtime.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace ts {
namespace {

RuntimeOptions quickGame(unsigned long long seed, bool offline = true) {
    RuntimeOptions o;
    o.memoryStore = true;
    o.draw = false;
    o.offline = offline;
    o.frameStep = 0.02;
    o.seed = seed;
    return o;
}

/// The shot lines of a match and where every marble ended.
struct Played {
    MatchResult result;
    std::vector<std::string> lines;
    std::vector<Vec3> marbles;
};

Played play(const RuntimeOptions& ro, const std::string& scene, double seconds) {
    Log::setEcho(false);
    Played p;
    Runtime runtime(ro);
    AutoplayOptions ao;
    ao.scene = scene;
    ao.maxSeconds = seconds;
    p.result =
        playMatch(runtime, ao, [&p](const ShotReport& s) { p.lines.push_back(describeShot(s)); });
    for (const char* tag : {"Type1", "Type2"})
        for (GameObject* m : GameObject::findGameObjectsWithTag(tag))
            p.marbles.push_back(m->transform().position());
    return p;
}

// The computer against the autoplayer, to the end.
TEST(AutoplayTest, VsComputerMatchEndsOnTheVictoryPanel) {
    Log::setEcho(false);
    Runtime runtime(quickGame(3));
    ASSERT_TRUE(SceneManager::isRegistered("VsComputer"));
    AutoplayOptions ao;
    ao.scene = "VsComputer";
    MatchResult r = playMatch(runtime, ao);
    ASSERT_TRUE(r.over) << describeResult(r);
    gameManager* gm = gameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->victoryPanel && gm->victoryPanel->activeSelf());
    EXPECT_FALSE(gm->isGameStop);
    ASSERT_NE(r.winner, 0);
    EXPECT_EQ(r.winner == 1 ? r.count1 : r.count2, 9);
    EXPECT_GT(r.shots, 0);
}

TEST(AutoplayTest, ASeedReplaysTheSameMatch) {
    Played a = play(quickGame(11), "VsComputer", 120);
    Played b = play(quickGame(11), "VsComputer", 120);
    Played other = play(quickGame(12), "VsComputer", 120);
    ASSERT_GT(a.result.shots, 2);
    EXPECT_EQ(a.lines, b.lines);
    ASSERT_EQ(a.marbles.size(), b.marbles.size());
    for (std::size_t i = 0; i < a.marbles.size(); ++i) {
        EXPECT_EQ(a.marbles[i].x, b.marbles[i].x) << i;
        EXPECT_EQ(a.marbles[i].y, b.marbles[i].y) << i;
    }
    // The computer picks its targets by chance, so another seed plays another match.
    EXPECT_NE(a.marbles, other.marbles);
}

TEST(AutoplayTest, EveryReleaseAfterAClosedInterstitialStillShoots) {
    // Online, an interstitial comes every fourth handover from player 1 to player 2; both sides
    // are fingers here, so a finger left down by the ad's close tap would cost player 2 a shot.
    Played p = play(quickGame(5, /*offline=*/false), "VsPlayer", 240);
    ASSERT_GE(p.result.shots, 20) << describeResult(p.result);
    EXPECT_EQ(p.result.missedShots, 0) << describeResult(p.result);
    for (const std::string& line : p.lines)
        EXPECT_EQ(line.find("ran out of time"), std::string::npos) << line;
}

TEST(AutoplayTest, PullsEndOnTheScreen) {
    const Vec2 screen{450, 800};
    struct Case {
        Vec2 press, pull, expected;
    };
    const Case cases[] = {
        {{225, 546}, {225, 700}, {225, 700}},  // inside: unchanged
        {{225, 546}, {225, 946}, {225, 799}},  // past the bottom: shortened along the pull
        {{225, 254}, {-75, 254}, {1, 254}},    // past the left edge
        {{225, 546}, {525, 846}, {449, 770}},  // past two edges: the nearer one wins
    };
    for (const Case& c : cases) {
        Vec2 got = FingerPlayer::keepOnScreen(c.press, c.pull, screen);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    }
}

}  // namespace
}  // namespace ts
