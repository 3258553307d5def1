#include "match/turn_state.h"

#include <string>

#include "platform/member_table.h"

namespace ts {
namespace {

/// A flag that follows the turn state, listed for reading only.
Member<TurnState> flag(std::string_view name, const TurnFlag TurnState::*member) {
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
    if (phase_ != TurnPhase::Over) phase_ = next;
    sync();
}

void TurnState::sync() {
    isGameStop = phase_ != TurnPhase::Over;
    isSliderStart = phase_ == TurnPhase::Placing;
    isTimerStop = phase_ != TurnPhase::Placing;
    isRelease = phase_ == TurnPhase::Settling || phase_ == TurnPhase::HandoverPending;
    isStop = false;
    // A match ends only on a board at rest, and it stays at rest.
    isAllStop = phase_ == TurnPhase::HandoverPending || phase_ == TurnPhase::Over;
    start1Timer = armedClock_ == 1;
    start2Timer = armedClock_ == 2;
    isType1 = type1Dropped_;
    isType2 = type2Dropped_;
    isPlayer = strikerPocketed_;
    isRobot = computerPlacing_;
}

void TurnState::inspectTurn(Inspector& in) {
    using M = MemberTable<TurnState>;
    static const M members{
        {"player", &TurnState::player},
        {"isVsComp", &TurnState::isVsComp},
        flag("isGameStop", &TurnState::isGameStop),
        flag("isSliderStart", &TurnState::isSliderStart),
        flag("isTimerStop", &TurnState::isTimerStop),
        flag("start1Timer", &TurnState::start1Timer),
        flag("start2Timer", &TurnState::start2Timer),
        {"timer1", &TurnState::timer1},
        {"timer2", &TurnState::timer2},
        flag("isRelease", &TurnState::isRelease),
        flag("isStop", &TurnState::isStop),
        flag("isAllStop", &TurnState::isAllStop),
        {"tempVelocity", &TurnState::tempVelocity},
        flag("isType1", &TurnState::isType1),
        flag("isType2", &TurnState::isType2),
        flag("isPlayer", &TurnState::isPlayer),
        flag("isRobot", &TurnState::isRobot),
    };
    members.list(*this, in);
}

}  // namespace ts
