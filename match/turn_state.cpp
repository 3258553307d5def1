#include "match/turn_state.h"

#include <string>

#include "platform/log.h"

namespace ts {
namespace {

/// Lists a flag that follows the turn state; a value written to it from outside changes nothing.
void listFlag(Inspector& in, std::string_view name, const TurnFlag& flag) {
    bool shown = flag;
    in.field(name, shown);
    if (shown != bool(flag))
        Log::warning(std::string(name) + " follows the turn phase and cannot be set; unchanged");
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
    in.field("player", player);
    in.field("isVsComp", isVsComp);
    listFlag(in, "isGameStop", isGameStop);
    listFlag(in, "isSliderStart", isSliderStart);
    listFlag(in, "isTimerStop", isTimerStop);
    listFlag(in, "start1Timer", start1Timer);
    listFlag(in, "start2Timer", start2Timer);
    in.field("timer1", timer1);
    in.field("timer2", timer2);
    listFlag(in, "isRelease", isRelease);
    listFlag(in, "isStop", isStop);
    listFlag(in, "isAllStop", isAllStop);
    in.field("tempVelocity", tempVelocity);
    listFlag(in, "isType1", isType1);
    listFlag(in, "isType2", isType2);
    listFlag(in, "isPlayer", isPlayer);
    listFlag(in, "isRobot", isRobot);
}

}  // namespace ts
