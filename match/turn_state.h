#pragma once
// The turn state of a match: whose turn it is, which phase the turn is in, the two turn clocks
// and what the shot in flight has dropped into the pockets. The match controller carries it;
// the aiming components, the pockets and the striker bodies read and write it directly.

#include "platform/inspector.h"

namespace ts {

struct TurnState {
    /// Side to move: true = player 1, false = player 2 (the computer in "VsComputer").
    bool player = true;
    /// The active scene is "VsComputer".
    bool isVsComp = false;
    /// The match is being played; cleared for good when the victory panel opens.
    bool isGameStop = false;
    /// Placement phase: from the turn start until the shot is released.
    bool isSliderStart = false;
    /// Turn timers frozen.
    bool isTimerStop = true;
    /// Which side's timer may run.
    bool start1Timer = false, start2Timer = false;
    /// Seconds left on each side's timer.
    float timer1 = 0, timer2 = 0;
    /// A shot is under way (set one second after the release); settle detection runs while set.
    bool isRelease = false;
    /// The board has just been found at rest (consumed in the same frame).
    bool isStop = false;
    /// The board came to rest after the last shot and the handover is pending.
    bool isAllStop = false;
    /// Running sum of body speeds of one settle check.
    float tempVelocity = 0;
    /// A "Type1" / "Type2" marble dropped into a pocket this turn.
    bool isType1 = false, isType2 = false;
    /// The striker dropped into a pocket this turn (a foul).
    bool isPlayer = false;
    /// Pocket credits and foul returns scheduled and not yet run: no win is decided while a count
    /// is still about to change.
    int pocketsPending = 0;
    /// "VsComputer": the computer's turn.
    bool isRobot = false;

    /// Lists these fields under their names.
    void inspectTurn(Inspector& in) {
        in.field("player", player);
        in.field("isVsComp", isVsComp);
        in.field("isGameStop", isGameStop);
        in.field("isSliderStart", isSliderStart);
        in.field("isTimerStop", isTimerStop);
        in.field("start1Timer", start1Timer);
        in.field("start2Timer", start2Timer);
        in.field("timer1", timer1);
        in.field("timer2", timer2);
        in.field("isRelease", isRelease);
        in.field("isStop", isStop);
        in.field("isAllStop", isAllStop);
        in.field("tempVelocity", tempVelocity);
        in.field("isType1", isType1);
        in.field("isType2", isType2);
        in.field("isPlayer", isPlayer);
        in.field("isRobot", isRobot);
    }
};

}  // namespace ts
