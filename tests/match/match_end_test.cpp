// Leaving a match: collect and continue with and without network, the exit panel's freeze and
// resume, the triple-reward button's refusal offline and its watch, and the release of unused
// assets when the controller goes.

#include <gtest/gtest.h>

#include "match_end_fixture.h"

namespace ts {
namespace {

using test::MatchEndTest;

// Ends or interrupts a match through the controller's own button handlers and checks what follows:
// coins, the RateUsShow count, sounds, the full-screen ad and requests for the home scene. Engine
// time moves only when a test runs it, so a delay is pinned by one check just before it ends and
// one just after. The parameterised suites carry a pointer to a gameManager member, which lets one
// test body serve several ways out. The network counts as absent until a test overrides
// reachability.
struct LeaveCase {
    const char* name;
    void (gameManager::*press)();
    int coinsPaid;
    bool online;
};

class LeaveFinishedMatchTest : public MatchEndTest,
                               public ::testing::WithParamInterface<LeaveCase> {};

// Collect pays 400 and continue pays nothing, but both leave RateUsShow at 3 and both ignore a
// second press while the first is still waiting to load home.
TEST_P(LeaveFinishedMatchTest, PaysCountsAndLoadsHomeAfterTheAdDelay) {
    const LeaveCase& c = GetParam();
    setReachabilityOverride(c.online);
    winAgainstComputer();
    const int coinsBefore = coins();
    gameManager& match = *gm;

    (match.*c.press)();
    EXPECT_EQ(coins(), coinsBefore + c.coinsPaid);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 3);
    EXPECT_EQ(clipsPlayed(), std::vector<std::string>{"Audio/ButtonClick"});

    (match.*c.press)();  // a second press of the same way out changes nothing
    EXPECT_EQ(coins(), coinsBefore + c.coinsPaid);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 3);

    // The home request is due 2 s after the press online and 1 s offline. The checks therefore
    // fall at 1.95 s and 2.05 s online, and at 0.95 s and 1.05 s offline.
    const double homeAt = c.online ? 2.0 : 1.0;
    engine.runSeconds(homeAt - 0.05);
    EXPECT_FALSE(homeLoadAsked());
    EXPECT_FALSE(net.fullScreenAdShowing());
    engine.runSeconds(0.1);
    EXPECT_TRUE(homeLoadAsked())
        << "no home screen in this build: the load is refused, not crashed";
    EXPECT_EQ(net.fullScreenAdShowing(), c.online);
    // Two more seconds give the ignored second press time to show itself, had it scheduled an ad
    // or a payment of its own.
    engine.runSeconds(2);
    EXPECT_EQ(net.fullScreenAdShowing(), c.online) << "one ad at most, and none offline";
    EXPECT_EQ(coins(), coinsBefore + c.coinsPaid);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveFinishedMatchTest,
    ::testing::Values(LeaveCase{"CollectOnline", &gameManager::WinCoin, 400, true},
                      LeaveCase{"CollectOffline", &gameManager::WinCoin, 400, false},
                      LeaveCase{"ContinueOnline", &gameManager::OnContinueBtnClicked, 0, true},
                      LeaveCase{"ContinueOffline", &gameManager::OnContinueBtnClicked, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Whichever way out is pressed first takes the exit. No engine time passes between the three
// presses, so continue is still pending when collect and the triple-reward button are tried, and
// neither may pay or count again.
TEST_F(MatchEndTest, CollectAfterContinueOrTheOtherWayRoundPaysNothingMore) {
    winAgainstComputer();
    const int coinsBefore = coins();
    gm->OnContinueBtnClicked();
    gm->WinCoin();
    gm->onClickof3xRewardADButton();
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 3);
    EXPECT_FALSE(net.fullScreenAdShowing());
}

// Opening the exit panel sets the time scale to 0, which has to hold both the physics and the
// scheduled tasks. Position and velocity are compared exactly, since even a tiny drift over three
// seconds of frames would mean the freeze leaks.
TEST_F(MatchEndTest, ExitPanelFreezesAShotAndNoResumesItExactlyThere) {
    // Fast enough that the striker's per-frame braking leaves it alone.
    shoot({1.5f, 0.3f, 0});
    engine.runSeconds(0.4);
    Rigidbody& striker = rbOf(activeBody());
    const Vec3 at = activeBody().transform().position();
    const Vec3 moving = striker.velocity();
    // The shot starts at about 1.53. This makes sure it is still above 0.6, the speed at which
    // braking sets in, so the later comparisons are made on a striker that really moves.
    ASSERT_GT(moving.length(), 0.6f);

    gm->onBackButtonClicked();
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"Audio/ButtonClick", "Audio/PanelSound"}));
    EXPECT_TRUE(gm->exitPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    engine.runSeconds(3);
    EXPECT_EQ(activeBody().transform().position(), at);
    EXPECT_EQ(striker.velocity(), moving);
    EXPECT_FALSE(gm->settleCheckRunning) << "the release's one-second task is frozen too";

    gm->onNoButtonClickedOnExitPanel();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gm->exitPanel->activeSelf());
    // Only the new click is listed, because the two sounds read when the panel opened are not
    // reported a second time.
    EXPECT_EQ(clipsPlayed(), std::vector<std::string>{"Audio/ButtonClick"});
    EXPECT_EQ(striker.velocity(), moving);
    // The task had run 0.4 s before the freeze. Half a second more makes 0.9 s, still short of its
    // one second, and the next 0.2 s make 1.1 s, which is past it.
    engine.runSeconds(0.5);
    EXPECT_FALSE(gm->settleCheckRunning);
    EXPECT_NE(activeBody().transform().position(), at);
    engine.runSeconds(0.2);
    EXPECT_TRUE(gm->settleCheckRunning) << "0.6 s of the task were left when the panel opened";
    EXPECT_FALSE(homeLoadAsked());
}

// timer1 counts down in match time. It must keep its exact value through 25 s of frames and then
// lose about one second per second once the panel closes.
TEST_F(MatchEndTest, ExitPanelStopsTheTurnClock) {
    engine.runSeconds(0.5);
    gm->onBackButtonClicked();
    const float left = gm->timer1;
    engine.runSeconds(25);
    EXPECT_EQ(gm->timer1, left);
    EXPECT_TRUE(gm->player) << "the turn is not lost while the panel is up";
    gm->onNoButtonClickedOnExitPanel();
    engine.runSeconds(1);
    EXPECT_NEAR(gm->timer1, left - 1, 0.05);
}

// Offline there is no ad to wait for, so the request is checked right after the press with no
// frame in between. The two seconds after it would reveal an ad that was merely late.
TEST_F(MatchEndTest, YesWithoutNetworkLoadsHomeAtOnce) {
    gm->onBackButtonClicked();
    gm->onYesButtonClickedOnExitPanel();
    EXPECT_TRUE(homeLoadAsked());
    engine.runSeconds(2);
    EXPECT_FALSE(net.fullScreenAdShowing());
}

// This build has no home scene, so every way out meets a refused load: the screen must stay
// usable. The exit panel comes back with the match frozen, and no plays on.
class RefusedExitTest : public MatchEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RefusedExitTest, ExitPanelComesBackFrozenAndNoResumes) {
    const bool online = GetParam();
    setReachabilityOverride(online);
    Button& yes = *gm->view.exitYes;
    Button& no = *gm->view.exitNo;
    gm->onBackButtonClicked();
    gm->onYesButtonClickedOnExitPanel();
    // Offline the load has already been asked for and refused inside the press, so only the online
    // case has a waiting state to check.
    if (online) {
        EXPECT_FALSE(yes.interactable) << "answered: the panel waits for the ad and the load";
        EXPECT_FALSE(no.interactable);
        // The ad comes one second after the answer, and the load follows within 0.3 s of its
        // closing.
        engine.runSeconds(1.1);
        ASSERT_TRUE(net.fullScreenAdShowing());
        net.closeAd();
        engine.runSeconds(0.3);
    }
    ASSERT_EQ(homeLoadsAsked(), 1);
    EXPECT_TRUE(gm->exitPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(yes.interactable);
    EXPECT_TRUE(no.interactable);
    const float left = gm->timer1;
    engine.runSeconds(2);
    EXPECT_EQ(gm->timer1, left) << "frozen while the panel is up";

    // Pressed through the button rather than by calling the handler, so its wiring is covered as
    // well as its enabled state.
    ASSERT_TRUE(no.click());
    EXPECT_FALSE(gm->exitPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    engine.runSeconds(1);
    EXPECT_LT(gm->timer1, left) << "the match plays on";
    EXPECT_TRUE(gm->inPlay);
}

INSTANTIATE_TEST_SUITE_P(Network, RefusedExitTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Online" : "Offline"; });

// homeAfter is the offline delay from the press to the home request, and coinsPaid is what that
// way out adds to the balance.
struct RefusedLeaveCase {
    const char* name;
    void (gameManager::*leave)();
    double homeAfter;
    int coinsPaid;
};

class RefusedLeaveTest : public MatchEndTest,
                         public ::testing::WithParamInterface<RefusedLeaveCase> {};

// A refused load hands the victory screen back. Leaving must then work a second time, while the
// prize and the RateUsShow count stay as the first press left them.
TEST_P(RefusedLeaveTest, VictoryControlsWorkAgainWithoutPayingTwice) {
    const RefusedLeaveCase& c = GetParam();
    winAgainstComputer();
    const int coinsBefore = coins();
    gameManager& match = *gm;
    (match.*c.leave)();
    engine.runSeconds(c.homeAfter + 0.05);
    ASSERT_EQ(homeLoadsAsked(), 1);
    EXPECT_TRUE(gm->victoryPanel->activeSelf());
    EXPECT_EQ(coins(), coinsBefore + c.coinsPaid);

    // The same way out again asks for the home screen again, and pays and counts nothing more.
    const int rateUs = Prefs::getInt("RateUsShow");
    (match.*c.leave)();
    engine.runSeconds(c.homeAfter + 0.05);
    EXPECT_EQ(homeLoadsAsked(), 2);
    EXPECT_EQ(coins(), coinsBefore + c.coinsPaid);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), rateUs);
    gm->WinCoin();  // collect pays only while no prize has been paid
    // Collect and triple reward have already paid, so the total stays at 400 or 600. Continue paid
    // 0, so this late collect adds its 400. The larger of the two numbers covers all three cases.
    EXPECT_EQ(coins(), coinsBefore + std::max(c.coinsPaid, 400));
}

// Win3xReward is called directly, since the button's own handler refuses while offline.
INSTANTIATE_TEST_SUITE_P(
    Ways, RefusedLeaveTest,
    ::testing::Values(RefusedLeaveCase{"Collect", &gameManager::WinCoin, 1, 400},
                      RefusedLeaveCase{"Continue", &gameManager::OnContinueBtnClicked, 1, 0},
                      RefusedLeaveCase{"TripleReward", &gameManager::Win3xReward, 0.75, 600}),
    [](const auto& test) { return std::string(test.param.name); });

// Timeline: the ad appears about 1 s after yes, stays up for half a second, and the home request
// comes between 0.2 and 0.3 s after it closes.
TEST_F(MatchEndTest, YesWithNetworkShowsTheGameBackAdThenLoadsHome) {
    setReachabilityOverride(true);
    gm->onBackButtonClicked();
    gm->onYesButtonClickedOnExitPanel();
    EXPECT_EQ(Time::timeScale(), 1);
    engine.runSeconds(0.95);
    EXPECT_FALSE(net.fullScreenAdShowing());
    engine.runSeconds(0.1);
    EXPECT_TRUE(net.fullScreenAdShowing());
    engine.runSeconds(0.5);
    EXPECT_FALSE(homeLoadAsked()) << "the wait stands still under the ad";
    net.closeAd();
    engine.runSeconds(0.2);
    EXPECT_FALSE(homeLoadAsked());
    engine.runSeconds(0.1);
    EXPECT_TRUE(homeLoadAsked());
}

// The refusal is checked at 1.45 s, still in force, and at 1.55 s, already lifted.
TEST_F(MatchEndTest, TripleRewardOfflineRefusesForOneAndAHalfSeconds) {
    winAgainstComputer();
    gm->onClickof3xRewardADButton();
    EXPECT_EQ(clipsPlayed(), std::vector<std::string>{"Audio/ButtonClick"});
    EXPECT_FALSE(tripleButton().interactable);
    EXPECT_EQ(message(), "NO INTERNET CONNECTION.");
    EXPECT_FALSE(net.fullScreenAdShowing());
    engine.runSeconds(1.45);
    EXPECT_FALSE(tripleButton().interactable);
    EXPECT_EQ(message(), "NO INTERNET CONNECTION.");
    engine.runSeconds(0.1);
    EXPECT_TRUE(tripleButton().interactable);
    EXPECT_EQ(message(), "");
}

TEST_F(MatchEndTest, WatchBringsBackATripleRewardButtonDisabledByAnyPath) {
    winAgainstComputer();
    // The button is disabled behind the controller's back, with no handler called, so only a
    // standing watch can enable it again and clear the text.
    tripleButton().interactable = false;
    gm->view.victory.message->text = "SOMETHING";
    engine.runSeconds(1.45);
    EXPECT_FALSE(tripleButton().interactable);
    engine.runSeconds(0.1);
    EXPECT_TRUE(tripleButton().interactable);
    EXPECT_EQ(message(), "");
}

TEST_F(MatchEndTest, WatchLeavesTheButtonAloneOutsideAComputerMatch) {
    winAgainstComputer();
    gm->isVsComp = false;
    tripleButton().interactable = false;
    // Twice the 1.5 s after which the watch would act in a match against the computer.
    engine.runSeconds(3);
    EXPECT_FALSE(tripleButton().interactable);
}

TEST_F(MatchEndTest, DestroyedControllerReleasesUnreferencedAssets) {
    Resources::registerTemplate("MatchEndTestLeftover", [](GameObject&) {});
    // A weak pointer observes the template without owning it. A shared one would be a reference
    // itself and keep the asset loaded.
    std::weak_ptr<GameObject> leftover = Resources::loadTemplate("MatchEndTestLeftover");
    engine.runFrames(2);
    ASSERT_FALSE(leftover.expired()) << "nothing else releases it meanwhile";
    ts::destroy(&gm->gameObject());
    // The destruction and the release that follows it both have to happen within this one frame.
    engine.runFrames(1);
    EXPECT_TRUE(leftover.expired());
}

}  // namespace
}  // namespace ts
