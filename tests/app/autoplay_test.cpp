// Whole matches played by the autoplayer through the finger path: a match against the computer
// ends on the victory panel with every marble accounted for, a seed replays the same match and
// another seed plays another (also between two fingers), full-screen ads and the idle panel are
// tapped away, and a match that stops is reported stuck instead of running out the clock.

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
#include "platform/time.h"
#include "services/ads_manager.h"
#include "tests/support/quick_game.h"

namespace ts {
namespace {

using test::quickGame;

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
    ao.seed = ro.seed;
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
    EXPECT_FALSE(gm->inPlay);
    ASSERT_NE(r.winner, 0);
    EXPECT_EQ(r.winner == 1 ? r.count1 : r.count2, 9);
    EXPECT_GT(r.shots, 0);
    EXPECT_EQ(r.marblesAccounted, kMarblesInPlay);
    EXPECT_TRUE(r.stuck.empty()) << r.stuck;
}

// The per-side figures are the shot lines counted by side.
TEST(AutoplayTest, SideFiguresAddUpToTheShots) {
    Log::setEcho(false);
    Runtime runtime(quickGame(8));
    SideFigures seen[3];
    MatchResult r = playMatch(runtime, AutoplayOptions{}, [&seen](const ShotReport& s) {
        SideFigures& f = seen[s.side];
        if (s.timedOut) {
            ++f.timeouts;
            return;
        }
        ++f.shots;
        if (s.sunkOwn > 0) ++f.pocketed;  // a rise that a foul did not take back
        if (s.foul) ++f.fouls;
    });
    ASSERT_TRUE(r.over) << describeResult(r);
    for (int side : {1, 2}) {
        const SideFigures& got = side == 1 ? r.side1 : r.side2;
        EXPECT_EQ(got.shots, seen[side].shots) << side;
        EXPECT_EQ(got.timeouts, seen[side].timeouts) << side;
        EXPECT_EQ(got.fouls, seen[side].fouls) << side;
        EXPECT_GE(got.pocketed, seen[side].pocketed) << side;
        EXPECT_LE(got.pocketed, got.shots) << side;
    }
    EXPECT_EQ(r.side1.shots + r.side1.timeouts + r.side2.shots + r.side2.timeouts, r.shots);
    // One shot may sink several marbles, so nine for the winner bounds nothing but "some".
    EXPECT_GT(r.side1.pocketed + r.side2.pocketed, 0) << "shots that sank an own marble";
}

// Credited marbles plus the bodies resting on the board: what a lost marble does to the count.
TEST(AutoplayTest, MarbleCountMissesEveryMarbleThatLeftTheBoardUncredited) {
    Log::setEcho(false);
    Runtime runtime(quickGame(1));
    struct Case {
        const char* what;
        std::function<void(GameObject&)> doToOne;
        int expected;
    };
    const Case cases[] = {
        {"untouched", [](GameObject&) {}, kMarblesInPlay},
        {"destroyed", [](GameObject& m) { destroy(&m); }, kMarblesInPlay - 1},
        {"fell through the board",
         [](GameObject& m) {
             Vec3 p = m.transform().position();
             m.transform().setPosition({p.x, p.y, 0.5f});
         },
         kMarblesInPlay - 1},
        {"flew over the cushion",
         [](GameObject& m) {
             Vec3 p = m.transform().position();
             m.transform().setPosition({1.4f, p.y, p.z});
         },
         kMarblesInPlay - 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runtime.startScene("VsComputer"));
        runtime.engine().step();
        std::vector<GameObject*> marbles = GameObject::findGameObjectsWithTag("Type2");
        ASSERT_FALSE(marbles.empty());
        c.doToOne(*marbles.front());
        runtime.engine().step();
        EXPECT_EQ(MatchWatch::marblesAccountedFor(), c.expected) << c.what;
    }
}

// With a short idle threshold the idle panel comes up during the computer's turns; a person
// taps its continue button, and the match goes on to its end.
TEST(AutoplayTest, TheIdlePanelIsTappedAwayAndTheMatchFinishes) {
    Log::setEcho(false);
    Runtime runtime(quickGame(2));
    ASSERT_TRUE(runtime.startScene("VsComputer"));  // brings the ad manager, which lives on
    runtime.engine().step();                        // and starts with its own threshold
    ASSERT_TRUE(AdsManager::instance);
    AdsManager::instance->idleTime = 4;
    AutoplayOptions ao;
    ao.maxSeconds = 900;
    MatchResult r = playMatch(runtime, ao);
    EXPECT_GT(r.idleTaps, 0) << describeResult(r);
    EXPECT_TRUE(r.over) << describeResult(r);
    EXPECT_TRUE(r.stuck.empty()) << r.stuck;
}

// A match whose controller stops (here the test disables it after the first shot) is given up
// a minute after its last shot as stuck, with what the match showed, instead of running to the
// end of its time.
TEST(AutoplayTest, AMatchThatStopsIsReportedStuckWithTheReason) {
    Log::setEcho(false);
    Runtime runtime(quickGame(3));
    AutoplayOptions ao;
    ao.seed = 3;
    MatchResult r = playMatch(runtime, ao, [](const ShotReport&) {
        if (gameManager* gm = gameManager::instance.get()) gm->setEnabled(false);
    });
    EXPECT_FALSE(r.over);
    EXPECT_EQ(r.shots, 1);
    EXPECT_NE(r.stuck.find("stuck at frame "), std::string::npos) << r.stuck;
    EXPECT_NE(r.stuck.find("no shot for 60 s, isRelease true"), std::string::npos) << r.stuck;
    EXPECT_LT(Time::unscaledTime(), 3 * ao.stallSeconds);
}

// Two people on one device: no computer draws random numbers, yet a seed is a match.
TEST(AutoplayTest, TwoFingerMatchesDifferBySeed) {
    Played a = play(quickGame(5), "VsPlayer", 90);
    Played again = play(quickGame(5), "VsPlayer", 90);
    Played b = play(quickGame(6), "VsPlayer", 90);
    ASSERT_GT(a.result.shots, 4);
    EXPECT_EQ(a.lines, again.lines);
    EXPECT_NE(a.lines, b.lines);
}

// The computer opponent in player 1's seat plays player 1's marbles, shot after shot, and aims
// where its rays found a shot (not where the idle pointer rests): from seat 2 it sinks one of
// its own marbles with about a quarter of its shots.
TEST(AutoplayTest, TheComputerCanTakePlayer1sSeat) {
    Log::setEcho(false);
    int timeouts = 0, shots = 0, pocketed = 0;
    for (unsigned long long seed : {1ULL, 2ULL, 3ULL, 4ULL}) {
        Runtime runtime(quickGame(seed));
        AutoplayOptions ao;
        ao.player1 = Player1::Computer;
        ao.maxSeconds = 240;
        MatchResult r = playMatch(runtime, ao);
        EXPECT_TRUE(r.stuck.empty()) << r.stuck;
        EXPECT_GT(r.side1.shots, 3) << describeResult(r);
        timeouts += r.side1.timeouts;
        shots += r.side1.shots;
        pocketed += r.side1.pocketed;
    }
    // It takes its turns: none runs out.
    EXPECT_EQ(timeouts, 0);
    EXPECT_GT(pocketed * 8, shots) << pocketed << " of " << shots << " shots sank an own marble";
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
