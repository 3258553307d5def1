// The loop a player makes: the home screen, the fee, a match against the computer played to its
// end, collect (or continue after a defeat), and home again with the balance right.

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/runtime.h"
#include "home/home_script.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

TEST(HomeLoopTest, PayPlayTheComputerLeaveAndComeHomeWithTheBalanceRight) {
    Log::setEcho(false);
    // Seeds until both ways home have been taken: collect after a win, continue after a defeat.
    bool collected = false, continued = false;
    for (unsigned long long seed = 1; seed <= 10 && !(collected && continued); ++seed) {
        SCOPED_TRACE(seed);
        RuntimeOptions o;
        o.memoryStore = true;
        o.draw = false;
        o.offline = true;
        o.frameStep = 0.02;
        o.seed = seed;
        Runtime runtime(o);
        ASSERT_TRUE(runtime.startScene("HomeScene"));
        runtime.engine().runFrames(2);
        HomeScript* home = HomeScript::instance.get();
        ASSERT_NE(home, nullptr);
        const int start = Prefs::getInt("coin");
        ASSERT_EQ(start, 2000) << "a first run";

        home->onVSCompButtonClicked();
        home->onPlayWithCompButtonClicked();
        runtime.engine().runFrames(3);
        ASSERT_EQ(SceneManager::activeSceneName(), "VsComputer");
        EXPECT_EQ(Prefs::getInt("coin"), start - 200);

        AutoplayOptions ao;
        ao.loadScene = false;
        ao.seed = seed;
        MatchResult r = playMatch(runtime, ao);
        ASSERT_TRUE(r.over) << describeResult(r);
        gameManager* gm = gameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        int expected = start - 200;
        if (r.winner == 1) {
            if (collected) continue;
            gm->WinCoin();
            expected += 2 * 200;
            collected = true;
        } else {
            if (continued) continue;
            gm->OnContinueBtnClicked();
            continued = true;
        }
        runtime.engine().runSeconds(3);
        ASSERT_EQ(SceneManager::activeSceneName(), "HomeScene");
        EXPECT_EQ(Prefs::getInt("coin"), expected) << describeResult(r);
        ASSERT_TRUE(HomeScript::instance && HomeScript::instance->coinText);
        EXPECT_EQ(HomeScript::instance->coinText->text, HomeScript::FormatNumber(expected));
    }
    EXPECT_TRUE(collected && continued) << "ten seeds without both a win and a defeat";
}

}  // namespace
}  // namespace ts
