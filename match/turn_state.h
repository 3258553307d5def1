#pragma once
// The turn state of a match: whose turn it is, the phase the turn is in, the two turn clocks and
// what the shot in flight has dropped into the pockets. The phase is the one truth; the flags
// others read (and the driver lists) follow from it and cannot be written from outside. The
// pieces move it through the calls below: a release, the release's notice, a pocketed striker,
// a dropped marble.

#include <string_view>

#include "platform/inspector.h"

namespace ts {

/// Where a turn stands. Before the first turn the board waits as in flight: nothing placed, no
/// clock running.
enum class TurnPhase {
    /// The side to move places and aims its striker; its clock runs.
    Placing,
    /// A shot was released; the settle check starts a second later.
    InFlight,
    /// The settle check watches the board.
    Settling,
    /// The board came to rest; the handover is due.
    HandoverPending,
    /// The victory panel opened; no turn starts again.
    Over,
};

/// A flag that follows the turn state: read by anyone, written only by TurnState.
class TurnFlag {
  public:
    operator bool() const { return on_; }

    TurnFlag() = default;
    TurnFlag(const TurnFlag&) = default;

  private:
    friend class TurnState;
    TurnFlag& operator=(const TurnFlag&) = default;
    TurnFlag& operator=(bool on) {
        on_ = on;
        return *this;
    }
    bool on_ = false;
};

class TurnState {
  public:
    /// Side to move: true = player 1, false = player 2 (the computer in "VsComputer").
    bool player = true;
    /// The second side is the computer; set by the scene builder.
    bool isVsComp = false;
    /// Seconds left on each side's clock.
    float timer1 = 0, timer2 = 0;
    /// Running sum of body speeds of one settle check.
    float settleSpeedSum = 0;
    /// Pocket credits and foul returns scheduled and not yet run: no win is decided while a count
    /// is still about to change.
    int pocketsPending = 0;

    // Read-only views of the state, under the names the rules and the driver know.
    /// The match is being played (every phase but Over).
    TurnFlag inPlay;
    /// Placing.
    TurnFlag placing;
    /// Clocks frozen: every phase but Placing.
    TurnFlag clocksStopped;
    /// Which side's clock the last placement armed.
    TurnFlag clock1Armed, clock2Armed;
    /// The settle check runs: Settling or HandoverPending.
    TurnFlag settleCheckRunning;
    /// The board found at rest within one settle check; never seen between frames.
    TurnFlag restSeenThisCheck;
    /// The board is at rest: HandoverPending, or Over (a match ends only at rest).
    TurnFlag boardAtRest;
    /// A "Type1" / "Type2" marble dropped into a pocket this turn.
    TurnFlag set1Dropped, set2Dropped;
    /// The striker dropped into a pocket this turn (a foul).
    TurnFlag strikerWasPocketed;
    /// "VsComputer": the computer's turn, as its placement began.
    TurnFlag computerToMove;

    TurnState() { sync(); }
    TurnPhase phase() const { return phase_; }

    // What the pieces report.
    /// The side to move let its shot go: Placing becomes InFlight.
    void shotReleased();
    /// A second after the release: InFlight becomes Settling.
    void shotUnderWay();
    /// The striker dropped into a pocket.
    void strikerPocketed();
    /// A marble of set "Type1" (`type1`) or "Type2" dropped into a pocket.
    void marbleDropped(bool type1);

    // What the match controller decides.
    /// A new placement for `player` with an empty shot record; nothing once the match is over.
    void startPlacing();
    /// Arms the clock of player 1 (`player1`) or of player 2.
    void armClock(bool player1);
    /// The settle check found the board at rest: Settling becomes HandoverPending.
    void boardSettled();
    /// The victory panel opened.
    void matchOver();

    /// Lists the state under its names; the flags are shown, a set of one is ignored and logged.
    void inspectTurn(Inspector& in);

  private:
    void enter(TurnPhase next);
    void sync();

    TurnPhase phase_ = TurnPhase::InFlight;
    /// The clock the last placement armed: 1, 2, or 0 before any.
    int armedClock_ = 0;
    bool type1Dropped_ = false, type2Dropped_ = false, strikerPocketed_ = false;
    bool computerPlacing_ = false;
};

}  // namespace ts
