/*
 * Moves a turn from placing through flight and settling to the handover, and derives the public
 * flags from private fields. Each report checks the phase it expects and is ignored in another;
 * pocket reports are taken in any phase. Every change ends in sync(), without which the flags
 * would go stale.
 */
#include "match/turn_state.h"

#include <string>

#include "platform/member_table.h"

namespace ts {
namespace {

/// A flag that follows the turn state, listed for reading only.
Member<TurnState> flag(std::string_view name, const TurnFlag TurnState::*member) {
    // The member pointer is captured, not the value, so a listing reads the flag as it stands at
    // that moment.
    return MemberTable<TurnState>::derived(
        name, [member](const TurnState& t) { return bool(t.*member); }, "the turn phase");
}

}  // namespace

void TurnState::shotReleased() {
    if (phase_ == TurnPhase::Placing) enter(TurnPhase::InFlight);
}

void TurnState::shotUnderWay() {
    if (phase_ == TurnPhase::InFlight) enter(TurnPhase::Settling);
}

void TurnState::strikerPocketed() {
    strikerPocketed_ = true;
    sync();
}

void TurnState::marbleDropped(bool type1) {
    (type1 ? type1Dropped_ : type2Dropped_) = true;
    sync();
}

void TurnState::startPlacing() {
    type1Dropped_ = type2Dropped_ = strikerPocketed_ = false;
    // Fixed when the placement begins: a later change of player does not alter computerToMove
    // until the next startPlacing().
    if (phase_ != TurnPhase::Over) computerPlacing_ = isVsComp && !player;
    enter(TurnPhase::Placing);
}

void TurnState::armClock(bool player1) {
    armedClock_ = player1 ? 1 : 2;
    sync();
}

void TurnState::boardSettled() {
    if (phase_ == TurnPhase::Settling) enter(TurnPhase::HandoverPending);
}

void TurnState::matchOver() {
    enter(TurnPhase::Over);
}

void TurnState::enter(TurnPhase next) {
    // Over is final, so a late startPlacing() cannot reopen a decided match. sync() still runs,
    // because callers may have changed other fields first.
    if (phase_ != TurnPhase::Over) phase_ = next;
    sync();
}

void TurnState::sync() {
    inPlay = phase_ != TurnPhase::Over;
    placing = phase_ == TurnPhase::Placing;
    clocksStopped = phase_ != TurnPhase::Placing;
    // Stays on through HandoverPending, so bodies are still watched for bad speeds and falls
    // during the delay.
    settleCheckRunning = phase_ == TurnPhase::Settling || phase_ == TurnPhase::HandoverPending;
    restSeenThisCheck = false;
    // A match ends only on a board at rest, and it stays at rest.
    boardAtRest = phase_ == TurnPhase::HandoverPending || phase_ == TurnPhase::Over;
    clock1Armed = armedClock_ == 1;
    clock2Armed = armedClock_ == 2;
    set1Dropped = type1Dropped_;
    set2Dropped = type2Dropped_;
    strikerWasPocketed = strikerPocketed_;
    computerToMove = computerPlacing_;
}

void TurnState::inspectTurn(Inspector& in) {
    using M = MemberTable<TurnState>;
    // The listed names are not always the members' sense: "isGameStop" shows inPlay and is true
    // while the match is being played.
    static const M members{
        {"player", &TurnState::player},
        {"isVsComp", &TurnState::isVsComp},
        flag("isGameStop", &TurnState::inPlay),
        flag("isSliderStart", &TurnState::placing),
        flag("isTimerStop", &TurnState::clocksStopped),
        flag("start1Timer", &TurnState::clock1Armed),
        flag("start2Timer", &TurnState::clock2Armed),
        {"timer1", &TurnState::timer1},
        {"timer2", &TurnState::timer2},
        flag("isRelease", &TurnState::settleCheckRunning),
        flag("isStop", &TurnState::restSeenThisCheck),
        flag("isAllStop", &TurnState::boardAtRest),
        {"tempVelocity", &TurnState::settleSpeedSum},
        flag("isType1", &TurnState::set1Dropped),
        flag("isType2", &TurnState::set2Dropped),
        flag("isPlayer", &TurnState::strikerWasPocketed),
        flag("isRobot", &TurnState::computerToMove),
    };
    members.list(*this, in);
}

}  // namespace ts
