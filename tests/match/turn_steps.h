#pragma once
// Turn steps a test takes without firing a shot: the match controller sees them as it would a
// released shot that came to rest.

#include "match/turn_state.h"

namespace ts::test {

/// From a placement to a board at rest, with the handover not yet scheduled.
inline void settleWithoutShot(TurnState& turn) {
    turn.shotReleased();
    turn.shotUnderWay();
    turn.boardSettled();
}

}  // namespace ts::test
