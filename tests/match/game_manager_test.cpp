// The match rules through a small two-person match scene: the turn start, the shot cycle and its
// handover, pockets and fouls, the turn clock and the win check.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "assets/scenes/match_geometry.h"
#include "home/match_assets.h"
#include "match/turn_steps.h"
#include "pieces/snooker_ball_controller.h"
#include "platform/log.h"
#include "scenes/built_scene_fixture.h"

namespace ts {
namespace {

namespace g = match_geometry;

using test::MatchSceneTest;

// Plays two-person match turns frame by frame and checks what the rules in gm leave behind. A test
// shoots or calls beginTurn, drops a body with sink where it needs a pocketing, then uses runUntil
// to step the engine until a flag such as settleCheckRunning, boardAtRest or player changes, or
// the time limit runs out. Some tests fill the credited lists by hand to reach a late score
// without playing up to it. Since runUntil also returns when its limit is reached, the state it
// waited for is usually checked again afterwards.
class MatchRulesTest : public MatchSceneTest {
  protected:
    /// A shot that hits nothing; returns once the turn has been handed over.
    void quietShot() {
        shoot({0.3f, 0, 0});
        // The settle check starts some time after the shot, so its start is awaited first; waiting
        // at once for the flag to be down would return before the shot had been judged.
        runUntil([&] { return gm->settleCheckRunning; }, 2);
        runUntil([&] { return !gm->settleCheckRunning; }, 5);
    }
};

TEST_F(MatchRulesTest, MatchStartsWithPlayer1ToMove) {
    EXPECT_TRUE(gm->player);
    EXPECT_TRUE(gm->inPlay);
    EXPECT_FALSE(gm->isVsComp);
    EXPECT_TRUE(gm->placing);
    EXPECT_FALSE(gm->clocksStopped);
    EXPECT_TRUE(gm->clock1Armed);
    EXPECT_FALSE(gm->clock2Armed);
    EXPECT_EQ(bannerText(), "Your Turn");
    EXPECT_EQ(GameObject::findWithTag("PlayerTurn")->getComponent<Animator>()->currentState(),
              "PlayerTurn");
    EXPECT_TRUE(holder1().activeSelf());
    EXPECT_FALSE(holder2().activeSelf());
    EXPECT_FLOAT_EQ(gm->player1Slider->value(), -0.035f);
    EXPECT_EQ(holder1().transform().position(),
              (Vec3{0, -g::baseLine, g::holderDepth}));  // -0.035 moves nothing yet
    // Clock 1 is armed and has already run for a few frames, hence the tolerance; clock 2 is not
    // armed, so its value must still be the full 20.
    EXPECT_NEAR(gm->timer1, 20, 0.05);
    EXPECT_FLOAT_EQ(gm->timer2, 20);
    EXPECT_TRUE(body(holder1()).getComponent<Collider>()->isTrigger());
    EXPECT_EQ(body(holder1()).getComponent<MeshRenderer>()->material().getFloat("_Metallic"),
              0.51f);
    // Names and pictures from the store and the build's default lists.
    EXPECT_EQ(gm->view.side1.name->text, "Ann");
    EXPECT_EQ(gm->view.side1.picture->spriteName(), "Pictures/Character2");
    EXPECT_EQ(gm->view.side2.picture->spriteName(), "Pictures/CharacterB1");
    EXPECT_EQ(gm->view.side1.sliderSkin->spriteName(), "Pictures/Striker3");
    EXPECT_EQ(gm->view.side1.count->text, "0/9");

    SoundManager::instance->PlaySound("ButtonClick");  // the first second of a match is silent
    EXPECT_TRUE(takePlayedSounds().empty());
    engine.runSeconds(1);
    SoundManager::instance->PlaySound("ButtonClick");
    EXPECT_EQ(takePlayedSounds().size(), 1u);
}

TEST_F(MatchRulesTest, ShotThatSinksNothingPassesTheTurnOneAndAHalfSecondsAfterTheBoardStops) {
    shoot({0.5f, 0, 0});
    runUntil([&] { return gm->settleCheckRunning; }, 2);
    EXPECT_TRUE(gm->clocksStopped);
    // A negative time means the striker has not been seen at rest yet.
    double stoppedAt = -1;
    runUntil(
        [&] {
            // Keeps the first frame in which the striker's velocity is exactly zero; later frames
            // no longer match because stoppedAt is then zero or more.
            if (stoppedAt < 0 && rbOf(body(holder1())).velocity() == Vec3{})
                stoppedAt = Time::time();
            return gm->boardAtRest;
        },
        5);
    ASSERT_TRUE(gm->boardAtRest);
    ASSERT_GE(stoppedAt, 0);
    double settledAt = Time::time();
    EXPECT_LE(settledAt - stoppedAt, 1.0 / 30);
    runUntil([&] { return !gm->player; }, 3);
    // The delay is measured from the frame in which boardAtRest came up, not from the moment the
    // striker stopped, so the two time checks do not overlap.
    EXPECT_NEAR(Time::time() - settledAt, 1.5, 1.0 / 30);

    EXPECT_EQ(bannerText(), "Guest42's Turn");
    EXPECT_TRUE(holder2().activeSelf());
    EXPECT_FALSE(holder1().activeSelf());
    EXPECT_EQ(holder2().transform().position(), (Vec3{0, g::baseLine, g::holderDepth}));
    // The handover clears both flags of the finished shot, so the next shot starts its own settle
    // check from a clean state.
    EXPECT_FALSE(gm->settleCheckRunning);
    EXPECT_FALSE(gm->boardAtRest);
    EXPECT_TRUE(gm->clock2Armed);
    EXPECT_EQ(gm->turnCount, 1);
    EXPECT_TRUE(Log::contains("TurnCount - 1"));
}

TEST_F(MatchRulesTest, CreepingBodyKeepsTheTurnFromPassing) {
    // The shot has no speed of its own, which leaves marble 4, set moving below, as the body that
    // has to hold the turn back.
    shoot({0, 0, 0});
    // Nothing brakes this marble to a stop, and it never falls asleep.
    marbleBody(4).getComponent<SnookerBallController>()->setEnabled(false);
    rbOf(marbleBody(4)).setSleepThreshold(0);
    rbOf(marbleBody(4)).setVelocity({0.001f, 0, 0});
    // This wait is meant to run out: after four seconds of creeping at 0.001 the board must still
    // not count as resting, and the clocks must still be stopped.
    runUntil([&] { return gm->boardAtRest; }, 4);
    EXPECT_FALSE(gm->boardAtRest);
    EXPECT_TRUE(gm->player);
    EXPECT_TRUE(gm->clocksStopped);
}

TEST_F(MatchRulesTest, OwnMarbleGivesAnotherShotAndTheOtherSidesMarbleCreditsItsOwner) {
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    GameObject* container = marbleBody(0).parent();
    // The Ref turns false once its object is destroyed, which the raw pointer could not show; it
    // is used below to see the marble's whole container go.
    Ref<GameObject> marbleContainer(container);
    sink(marbleBody(0));  // a "Type1" marble
    engine.runFrames(2);
    EXPECT_TRUE(gm->set1Dropped);
    EXPECT_TRUE(gm->creditedMarbles1.empty());  // credited one second later
    runUntil([&] { return !gm->creditedMarbles1.empty(); }, 2);
    ASSERT_EQ(gm->creditedMarbles1.size(), 1u);
    auto pictures = GameObject::findObjectsOfType<PocketedMarble>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0]->flyingTo1);
    engine.runFrames(7);
    EXPECT_FALSE(marbleContainer);  // the whole marble goes 0.1 s after the credit
    // The side does not change after an own marble, so gm->player gives nothing to wait for. The
    // new turn is recognised by the settle check being over and the striker being placed again.
    runUntil([&] { return !gm->settleCheckRunning && gm->placing; }, 5);
    EXPECT_TRUE(gm->player);  // shoots again
    EXPECT_EQ(gm->turnCount, 0);
    // The count label lags behind the credited list: it changes after the flying picture is gone,
    // so the test waits for that and then steps one more frame.
    runUntil([&] { return GameObject::findObjectsOfType<PocketedMarble>().empty(); }, 2);
    engine.step();
    EXPECT_EQ(gm->view.side1.count->text, "1/9");  // once its picture has landed

    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    // Player 1 sinks a marble of the other kind: it goes into player 2's list, player 1's list
    // stays at one, and the turn passes as if nothing had been sunk.
    sink(*GameObject::findWithTag("Type2"));  // shot by player 1
    runUntil([&] { return !gm->player; }, 6);
    EXPECT_FALSE(gm->player);
    EXPECT_EQ(gm->creditedMarbles2.size(), 1u);
    EXPECT_EQ(gm->creditedMarbles1.size(), 1u);
    runUntil([&] { return GameObject::findObjectsOfType<PocketedMarble>().empty(); }, 2);
    engine.step();
    EXPECT_EQ(gm->view.side2.count->text, "1/9");
}

TEST_F(MatchRulesTest, PocketedStrikerIsAFoulThatReturnsAMarble) {
    // Three marbles are credited by hand so that the foul has something to take back; the list
    // must then shrink from 3 to 2.
    for (int k = 0; k < 3; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    engine.runSeconds(1.1);  // the sound player is muted for the match's first second
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    // Empties the record of played sounds, so that the first entry read below belongs to the
    // pocketed striker and not to the shot.
    takePlayedSounds();
    sink(activeBody());
    engine.runFrames(2);
    EXPECT_TRUE(gm->strikerWasPocketed);
    EXPECT_TRUE(gm->foul->activeSelf());
    EXPECT_FALSE(gm->view.side1.striker.marker->enabled());
    auto plays = takePlayedSounds();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays[0].clip, "Audio/MarbleHole");
    EXPECT_FLOAT_EQ(plays[0].volume, 1);

    GameObject* container = GameObject::find("AllMarble");
    int marblesBefore = container->childCount();
    runUntil([&] { return gm->creditedMarbles1.size() < 3; }, 2);
    ASSERT_EQ(gm->creditedMarbles1.size(), 2u);
    ASSERT_EQ(container->childCount(), marblesBefore + 1);
    // The returned marble is appended, so it is the container's last child; its own child 1 is the
    // body that carries the tag.
    GameObject* returned = container->child(container->childCount() - 1);
    ASSERT_NE(returned->child(1), nullptr);
    EXPECT_EQ(returned->child(1)->tag(), "Type1");
    const auto& places = GameObject::findObjectOfType<HexagonTileGenerator>()->marblesPocketedPos;
    // 18 rack places plus the 3 cells left empty make 21.
    ASSERT_EQ(places.size(), 21u);
    // The position is compared exactly, so the marble must stand on one of the listed places and
    // not merely near one.
    EXPECT_NE(std::find(places.begin(), places.end(), returned->transform().position()),
              places.end());
    auto pictures = GameObject::findObjectsOfType<PocketedMarble>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0]->flyingBack1);
    // The flying picture has to head for the very place where the marble was put, otherwise it
    // would land beside it.
    EXPECT_EQ(pictures[0]->returnPlace, returned->transform().position());

    runUntil([&] { return !gm->player; }, 6);
    EXPECT_FALSE(gm->player);  // the foul passes the turn
    EXPECT_FALSE(gm->foul->activeSelf());
    EXPECT_EQ(gm->turnCount, 1);
    EXPECT_TRUE(gm->view.side1.striker.marker->enabled());
}

TEST_F(MatchRulesTest, ReturnedMarbleJoinsTheContainerItsTagNames) {
    // The rules know the marbles' container by its tag alone: its name is the scripts' business.
    GameObject* container = GameObject::findWithTag("AllMarbles");
    ASSERT_NE(container, nullptr);
    // After the renaming a search for the old name finds nothing, so the marble can reach this
    // container only through the tag.
    container->setName("Marbles");
    const int marblesBefore = container->childCount();
    for (int k = 0; k < 3; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(activeBody());
    runUntil([&] { return gm->creditedMarbles1.size() < 3; }, 2);
    ASSERT_EQ(gm->creditedMarbles1.size(), 2u);
    EXPECT_EQ(container->childCount(), marblesBefore + 1);
}

TEST_F(MatchRulesTest, ReturnedMarbleStaysOnTheBoardAndTheNextShotStillSettles) {
    for (int k = 0; k < 3; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(activeBody());
    // A marble still rolling when the returned one arrives: the board settles after that.
    rbOf(marbleBody(17)).setVelocity({1.5f, 0, 0});
    runUntil([&] { return !gm->player; }, 8);
    ASSERT_FALSE(gm->player) << "the foul passes the turn";
    GameObject* container = GameObject::find("AllMarble");
    GameObject& returned = *container->child(container->childCount() - 1)->child(1);
    // Marble 5 serves as the measure of how deep a marble lies when it rests on the board.
    const float restingDepth = marbleBody(5).transform().position().z;
    EXPECT_NEAR(returned.transform().position().z, restingDepth, 0.01f)
        << "the settle lifted every lock; the returned marble must not drop through the board";

    // Player 2's shot, and the turn comes back once the board rests again.
    shoot({0, -0.3f, 0});
    double took = runUntil([&] { return gm->player; }, 10);
    EXPECT_TRUE(gm->player) << "a marble falling for ever keeps the board from settling";
    // runUntil returns the seconds it took, so a value under the limit of 10 shows that the turn
    // really came back and the wait did not simply run out.
    EXPECT_LT(took, 10);
    EXPECT_NEAR(returned.transform().position().z, restingDepth, 0.01f)
        << "made solid by the shot, it rests on the board";
}

TEST_F(MatchRulesTest, ABodyWhoseSpeedIsNoNumberIsStoppedAndTheBoardStillSettles) {
    shoot({0.3f, 0, 0});
    runUntil([&] { return gm->settleCheckRunning; }, 2);
    Rigidbody& marble = rbOf(marbleBody(6));
    // Remembers where the log stands, so that only lines written after the bad velocity are
    // counted.
    std::size_t logStart = Log::lineCount();
    marble.setVelocity({0, 0, std::numeric_limits<float>::infinity()});
    runUntil([&] { return !gm->player; }, 6);
    EXPECT_FALSE(gm->player) << "the turn passes";
    EXPECT_TRUE(std::isfinite(marble.velocity().z));
    int reports = 0;
    // Each line adds one at most, even if it holds both phrases. A total of exactly one also shows
    // that the report is not repeated frame after frame.
    for (const std::string& line : Log::linesSince(logStart))
        reports += line.find("not a number") != std::string::npos ||
                   line.find("non-finite") != std::string::npos;
    EXPECT_EQ(reports, 1) << "logged once, by the engine or by the settle check";
}

TEST_F(MatchRulesTest, AStrikerFallenOutOfTheBoardIsHeldAndTheTurnStillPasses) {
    shoot({0.3f, 0, 0});
    runUntil([&] { return gm->settleCheckRunning; }, 2);
    // Past every pocket, falling: nothing below would ever stop it.
    GameObject& striker = activeBody();
    // Without constraints nothing holds the striker at its depth, so it is free to move along z.
    rbOf(striker).setConstraints(RigidbodyConstraints::None);
    striker.transform().setPosition({0.5f, -0.5f, 3});
    // Positive z leads down through the board, so this speed carries the striker further away from
    // it.
    rbOf(striker).setVelocity({0, 0, 3});
    std::size_t logStart = Log::lineCount();
    runUntil([&] { return !gm->player; }, 5);
    EXPECT_FALSE(gm->player) << "the turn passes";
    EXPECT_TRUE(Log::contains("fell out of the board", logStart));
    // Gives the turn straight back to player 1, so that its striker is set up again without
    // playing player 2's shot.
    gm->player = true;
    gm->beginTurn();
    EXPECT_EQ(striker.transform().position(), holder1().transform().position())
        << "back on its base line at its side's next turn";
}

// Guards against a handler being added at each turn start. The seven turns alternate from player
// 2: four for player 2 and three for player 1. With one handler per turn the counts would grow by
// 4 and 3; they must grow by 1 and 0, since player 1 had its first turn before the counting began.
TEST_F(MatchRulesTest, EachSliderMovesItsHolderThroughOneHandlerAllMatchLong) {
    const std::size_t before1 = gm->player1Slider->onValueChanged.listenerCount();
    const std::size_t before2 = gm->player2Slider->onValueChanged.listenerCount();
    for (int turn = 0; turn < 7; ++turn) {  // ends on player 2's fourth turn
        gm->player = !gm->player;
        gm->beginTurn();
    }
    EXPECT_EQ(gm->player1Slider->onValueChanged.listenerCount(), before1);
    EXPECT_EQ(gm->player2Slider->onValueChanged.listenerCount(), before2 + 1);
    // Setting the value runs the listeners, so the holder's x must follow to 0.3.
    gm->player2Slider->setValue(0.3f);
    EXPECT_FLOAT_EQ(holder2().transform().position().x, 0.3f);
}

// One pair of stored names and the pair the scene must show for it.
struct NameCase {
    const char* stored1;
    const char* stored2;
    const char* shown1;
    const char* shown2;
};

TEST_F(MatchRulesTest, AnEmptyStoredNameShowsTheDefaultEverywhere) {
    // The second row stores two spaces: a name made of blanks counts as empty too.
    const NameCase cases[] = {{"", "", "Player 1", "Player 2"},
                              {"  ", "Eve", "Player 1", "Eve"},
                              {"Ann", "", "Ann", "Player 2"}};
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored1 + "\" and \"" + c.stored2 + "\"");
        Prefs::setString("PlayerName", c.stored1);
        Prefs::setString("Player2Name", c.stored2);
        // The turn is given to player 2 because its banner carries a name; player 1's banner reads
        // "Your Turn" whatever the name is.
        gm->player = false;
        gm->beginTurn();
        EXPECT_EQ(bannerText(), std::string(c.shown2) + "'s Turn");
        EXPECT_EQ(gm->view.side1.name->text, c.shown1);
        EXPECT_EQ(gm->view.side2.name->text, c.shown2);
    }
    // Player 2 wins: the winner card carries the default name too.
    for (int k = 0; k < 9; ++k) gm->creditedMarbles2.emplace_back(&marbleBody(k));
    // Nine credited marbles are enough to win, but the win is judged when the board settles, so a
    // settle is run without a shot.
    test::settleWithoutShot(*gm);
    engine.step();
    ASSERT_TRUE(gm->victoryPanel->activeSelf());
    EXPECT_EQ(gm->view.victory.winner.name->text, "Player 2");
}

TEST_F(MatchRulesTest, PocketedStrikerWithNothingCollectedReturnsNothing) {
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(activeBody());
    int marbles = GameObject::find("AllMarble")->childCount();
    runUntil([&] { return !gm->player; }, 6);
    EXPECT_FALSE(gm->player);
    EXPECT_EQ(GameObject::find("AllMarble")->childCount(), marbles);
    EXPECT_TRUE(gm->creditedMarbles1.empty());
}

TEST_F(MatchRulesTest, TheClockHandsTheTurnOverJustAfterTwentySeconds) {
    engine.runSeconds(10);
    // Ten of twenty seconds leave half the ring. The few frames already spent before the test, up
    // to 0.05 s, shift it by no more than 0.0025, well inside the tolerance.
    EXPECT_NEAR(gm->player1TimerImage->fillAmount, 0.5f, 0.01f);
    EXPECT_TRUE(gm->player1TimerImage->enabled());
    double handedAt = Time::time() + runUntil([&] { return !gm->player; }, 11);
    EXPECT_FALSE(gm->player);
    EXPECT_GT(handedAt, 20.0);
    // The handover may come up to 0.05 s after the clock has run out, but not before.
    EXPECT_LT(handedAt, 20.0 + 3.0 / 60);
    EXPECT_EQ(gm->turnCount, 0);  // a lost turn is no handover
    EXPECT_EQ(bannerText(), "Guest42's Turn");
    EXPECT_TRUE(holder2().activeSelf());
}

TEST_F(MatchRulesTest, NinthMarbleWithThePocketedStrikerIsNoWin) {
    // Starts at marble 1, so that marble 0 is still on the board to be sunk as the ninth.
    for (int k = 1; k < 9; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(marbleBody(0));
    engine.runFrames(2);
    sink(activeBody());
    bool victory = false;
    runUntil(
        [&] {
            // Looks at the panel in every step and remembers it, so that a victory shown only for
            // a moment before the handover would be caught as well.
            victory = victory || gm->victoryPanel->activeSelf();
            return !gm->player;
        },
        6);
    EXPECT_FALSE(victory);
    EXPECT_FALSE(gm->player);
    // Eight plus the ninth makes nine, and the foul takes one back: 8.
    EXPECT_EQ(gm->creditedMarbles1.size(), 8u);
    EXPECT_TRUE(gm->inPlay);
}

TEST_F(MatchRulesTest, NinthMarbleWinsOnceTheBoardRests) {
    for (int k = 1; k < 9; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(marbleBody(0));
    takePlayedSounds();
    runUntil([&] { return gm->victoryPanel->activeSelf(); }, 4);
    ASSERT_TRUE(gm->victoryPanel->activeSelf());
    // The label normally waits for the flying picture; here it must already read 9/9 when the
    // panel opens.
    EXPECT_EQ(gm->view.side1.count->text, "9/9") << "the panel opened over 8/9";
    EXPECT_TRUE(gm->boardAtRest);
    EXPECT_FALSE(gm->inPlay);
    const ResultCardView& card = gm->view.victory.winner;
    EXPECT_TRUE(card.card->activeSelf());
    EXPECT_EQ(card.picture->spriteName(), "Pictures/Character2");
    EXPECT_EQ(card.name->text, "Ann");
    bool victorySound = false;
    for (const auto& p : takePlayedSounds())
        victorySound = victorySound || p.clip == "Audio/Winner";
    EXPECT_TRUE(victorySound);
    EXPECT_FALSE(gm->view.victory.endControls->activeSelf());
    // The end controls follow the panel by about a second: still hidden in the frame it opens,
    // shown 1.05 s later.
    engine.runSeconds(1.05);
    EXPECT_TRUE(gm->view.victory.endControls->activeSelf());
    EXPECT_TRUE(gm->view.victory.commonControls->activeSelf());
    EXPECT_FALSE(gm->view.victory.tripleReward->gameObject()
                     .activeSelf());  // no triple reward in a two-person match
    engine.runSeconds(2);             // the pending handover sets up no new turn
    EXPECT_FALSE(gm->placing && gm->inPlay);
    EXPECT_EQ(gm->view.side1.count->text, "9/9");
}

TEST_F(MatchRulesTest, VibratesAtEveryTurnStartOnlyWhenSwitchedOn) {
    Prefs::setString("vibrate", "ON");
    // The counter keeps growing over the run, so only the difference from this value counts.
    int before = vibrationCount();
    quietShot();
    EXPECT_EQ(vibrationCount(), before + 1);
    // Switched off in the middle of the match: the next turn start must read the setting anew and
    // leave the count at one above the start.
    Prefs::setString("vibrate", "OFF");
    quietShot();
    EXPECT_EQ(vibrationCount(), before + 1);
}

TEST_F(MatchRulesTest, PictureIndexOutsideItsListShowsTheFirstEntry) {
    // One index lies past the end of its list and the other below zero; both must fall back to
    // entry 0, giving Character0 and Striker0.
    Prefs::setInt("CurrentSelectedPlayer", 42);
    Prefs::setInt("SliderStrikerImg", -1);
    std::size_t logStart = Log::lineCount();
    gm->beginTurn();
    EXPECT_EQ(gm->view.side1.picture->spriteName(), "Pictures/Character0");
    EXPECT_EQ(gm->view.side1.sliderSkin->spriteName(), "Pictures/Striker0");
    EXPECT_TRUE(Log::contains("picture 42", logStart));
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

using ComputerMatchWinTest = test::MatchSceneTest;

// The stake of 200 gives a prize label of " +400", leading space included. The prize is looked for
// at 2.9 s and again at 3.05 s after the panel opens, which pins its delay to about three seconds.
TEST_F(ComputerMatchWinTest, Player1WinShowsTheTripleRewardAtOnceAndTwiceTheStakeLater) {
    gm->isVsComp = true;  // as in "VsComputer"; player 1's turns are set up alike
    MatchAssets::current().matchPrize = 200;
    for (int k = 1; k < 9; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(marbleBody(0));
    runUntil([&] { return gm->victoryPanel->activeSelf(); }, 4);
    ASSERT_TRUE(gm->victoryPanel->activeSelf());
    EXPECT_TRUE(gm->view.victory.tripleReward->gameObject().activeSelf());
    EXPECT_FALSE(gm->view.victory.prizeDisplay->activeSelf());
    engine.runSeconds(2.9);
    EXPECT_FALSE(gm->view.victory.prizeDisplay->activeSelf());
    engine.runSeconds(0.15);
    EXPECT_TRUE(gm->view.victory.prizeDisplay->activeSelf());
    EXPECT_TRUE(gm->view.victory.commonControls->activeSelf());
    EXPECT_FALSE(gm->view.victory.endControls->activeSelf());
    EXPECT_EQ(gm->view.victory.prizeLabel->text, " +400");
}

}  // namespace
}  // namespace ts
