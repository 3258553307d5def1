/*
 * Forwards the engine's frame hooks to the session in live, if there is one. The clock at the top
 * of each frame is copied even without a session, so a recorder made mid-frame can still learn how
 * that frame began.
 */
#include "engine/replay/replay_tap.h"

#include "engine/core/time_state.h"

namespace ts {
namespace {

ReplaySession* live = nullptr;
ReplayTap::FrameTop top;

}  // namespace

ReplaySession::ReplaySession() {
    live = this;
}

ReplaySession::~ReplaySession() {
    stop();
}

void ReplaySession::stop() {
    // Ending a session that a newer one has replaced must leave the newer one active.
    if (live == this) live = nullptr;
}

ReplaySession* ReplaySession::active() {
    return live;
}

namespace ReplayTap {

double frameBegins(double dt, TimeState& clock, double& accumulator) {
    if (live) dt = live->frameBegins(dt, clock, accumulator);
    // Taken after the session's hook, so dt is the step the frame really uses.
    top = FrameTop{true,           dt,          clock.time,      clock.unscaledTime,
                   clock.realtime, accumulator, clock.timeScale, clock.frameCount};
    return dt;
}

void clockAdvanced(TimeState& clock) {
    if (live) live->clockAdvanced(clock);
}

bool recordingInput() {
    return live && live->recording();
}

bool playingBack() {
    return live && !live->recording();
}

void beforeInputSample(std::deque<InputEvent>& queue) {
    if (live) live->beforeInputSample(queue);
}

void inputSampled(const std::deque<InputEvent>& queued, std::size_t consumed) {
    if (live) live->inputSampled(queued, consumed);
}

void notices(std::vector<PendingNotice>& batch) {
    if (live) live->notices(batch);
}

void frameEnds() {
    if (live) live->frameEnds();
    // Cleared last: during the session's own frameEnds the frame still counts as running.
    top.inFrame = false;
}

const FrameTop& frameTop() {
    return top;
}

}  // namespace ReplayTap
}  // namespace ts
