// The turn phase on the shipped two-person scene: the flags others read follow the phase in every
// frame of a shot, a release's late notice cannot end the next placement, and the flags cannot
// be set from outside.

#include <string>

#include "match/turn_steps.h"
#include "platform/log.h"
#include "scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

// A snapshot of five turn flags, so that a frame's flags can be compared in one go. The
// initialisers below are positional, so the member order must match in flagsOf and expectedIn.
// gameStop holds inPlay, so it is true while the match is in play.
struct Flags {
    bool gameStop, sliderStart, timerStop, release, allStop;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const gameManager& gm) {
    return {gm.inPlay, gm.placing, gm.clocksStopped, gm.settleCheckRunning, gm.boardAtRest};
}

Flags expectedIn(TurnPhase phase) {
    switch (phase) {
        case TurnPhase::Placing:
            return {true, true, false, false, false};
        case TurnPhase::InFlight:
            return {true, false, true, false, false};
        case TurnPhase::Settling:
            return {true, false, true, true, false};
        case TurnPhase::HandoverPending:
            return {true, false, true, true, true};
        case TurnPhase::Over:
            return {false, false, true, false, true};
    }
    // Reached only for a value outside the five phases. All flags false equals none of the rows
    // above.
    return {};
}

class TurnPhaseTest : public MatchSceneTest {};

TEST_F(TurnPhaseTest, EveryFrameOfAShotShowsTheFlagsOfExactlyItsPhase) {
    shoot({0.3f, 0, 0});
    // Indexed by the phase's integer value, so each phase must have a value from 0 to 4.
    bool sawPhase[5] = {};
    // The shot starts from a placement, so Placing ends the loop only once index 3 has been seen.
    // The cap is 360 steps.
    for (int frame = 0; frame < 6 * 60 && !(gm->phase() == TurnPhase::Placing && sawPhase[3]);
         ++frame) {
        engine.step();
        sawPhase[int(gm->phase())] = true;
        ASSERT_EQ(flagsOf(*gm), expectedIn(gm->phase())) << "frame " << frame;
        ASSERT_FALSE(gm->restSeenThisCheck) << "the moment of rest is never seen between frames";
    }
    EXPECT_TRUE(sawPhase[int(TurnPhase::InFlight)] && sawPhase[int(TurnPhase::Settling)] &&
                sawPhase[int(TurnPhase::HandoverPending)]);
    EXPECT_EQ(gm->phase(), TurnPhase::Placing) << "the shot ends in the next placement";
    EXPECT_FALSE(gm->player);
    EXPECT_TRUE(gm->clock2Armed);
    EXPECT_FALSE(gm->clock1Armed);
}

TEST_F(TurnPhaseTest, ALateSecondReleaseDoesNotCutTheNextPlacementShort) {
    shoot({0.3f, 0, 0});
    // The wait may also end at its limit of 6, so the flag is asserted separately.
    runUntil([&] { return gm->boardAtRest; }, 6);
    ASSERT_TRUE(gm->boardAtRest);
    // The aiming component lets go once more a second into the wait for the handover: its notice
    // comes half a second into the next side's placement.
    engine.runSeconds(1.0);
    ASSERT_EQ(gm->phase(), TurnPhase::HandoverPending);
    releaseShot(*gm, gm, activeBody().getComponent<player>());
    runUntil([&] { return gm->placing; }, 2);
    ASSERT_FALSE(gm->player) << "player 2 to move";
    // Runs well past the half second at which the late notice arrives, so any effect it has would
    // show below.
    engine.runSeconds(3.0);
    EXPECT_EQ(gm->phase(), TurnPhase::Placing);
    EXPECT_FALSE(gm->player) << "the stale notice handed the turn back without a shot";
    // From a start of 20, three seconds of running leave about 17, under the bound of 17.5. A
    // clock stopped by the notice at half a second would still show about 19.5.
    EXPECT_LT(gm->timer2, 20 - 2.5f) << "player 2's clock runs through the placement";
}

TEST_F(TurnPhaseTest, AFlagSetFromOutsideChangesNothingAndSaysSo) {
    // Writes through the reference that inspect passes for the named field. Overriding one
    // overload hides the others, hence the using declaration.
    struct SetAllStop final : NullInspector {
        void field(std::string_view name, bool& value) override {
            if (name == "isAllStop") value = true;
        }
        using NullInspector::field;
    } setter;
    // Taken before inspect, so that only lines logged from here on are searched.
    const std::size_t logFrom = Log::lineCount();
    gm->inspect(setter);
    EXPECT_FALSE(gm->boardAtRest);
    EXPECT_EQ(gm->phase(), TurnPhase::Placing);
    bool said = false;
    for (const std::string& line : Log::linesSince(logFrom))
        said = said || line.find("isAllStop follows the turn phase") != std::string::npos;
    EXPECT_TRUE(said);
    engine.runSeconds(2);
    EXPECT_TRUE(gm->player) << "no handover from a set flag";
}

TEST_F(TurnPhaseTest, AfterTheVictoryNoTurnStartsAgain) {
    // Nine credited marbles make the win, which the step after the board settles turns into the
    // victory panel.
    for (int k = 0; k < 9; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
    settleWithoutShot(*gm);
    engine.step();
    ASSERT_TRUE(gm->victoryPanel->activeSelf());
    EXPECT_EQ(gm->phase(), TurnPhase::Over);
    // Called directly, since a finished match must refuse a new turn whoever asks for it.
    gm->beginTurn();
    EXPECT_EQ(gm->phase(), TurnPhase::Over);
    EXPECT_EQ(flagsOf(*gm), expectedIn(TurnPhase::Over));
}

}  // namespace
}  // namespace ts::test
