/*
 * Turns the running match into a ReplayFile, stamping everything it notes with frame_, which is
 * the frame now running or, between frames, the next one. frameBegins settles the step and the
 * starting clock, the middle hooks append events, and frameEnds moves frame_ on and takes a state
 * hash at intervals. finish() closes the file, first cutting it back to the last hash if a frame
 * is still under way.
 */
#include "engine/replay/replay_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/notice_worker.h"
#include "engine/core/time_state.h"
#include "engine/replay/world_hash.h"
#include "platform/time.h"

namespace ts {

ReplayRecorder::ReplayRecorder(ReplayFile start, int hashEvery)
    : file_(std::move(start)), hashEvery_(hashEvery > 0 ? hashEvery : 50) {
    Random::seed(file_.seed);
    const ReplayTap::FrameTop& top = ReplayTap::frameTop();
    if (top.inFrame) {
        // This frame began before the recording: it is frame 0, from its own top.
        file_.clock = {top.time,        top.unscaledTime, top.realtime,
                       top.accumulator, top.timeScale,    top.frameCount};
        file_.firstStep = top.dt;
        began_ = true;
        if (timeState().held) file_.held.emplace_back(0, 1);
    }
}

void ReplayRecorder::noteSliderMove(std::string path, float value) {
    if (!finished_) file_.events.push_back({frame_, SliderMove{std::move(path), value}});
}

void ReplayRecorder::noteOutsideChange(std::string request) {
    if (!finished_) file_.events.push_back({frame_, OutsideChange{std::move(request)}});
}

void ReplayRecorder::noteGameAction(GameAction::At at, std::string text) {
    if (!finished_) file_.events.push_back({frame_, GameAction{at, std::move(text)}});
}

double ReplayRecorder::frameBegins(double dt, TimeState& clock, double& accumulator) {
    if (dt != file_.frameStep) {
        // A window's frame steps vary: whole milliseconds keep the file small and exact, and
        // the rounding is carried so the clock does not drift.
        double ms = std::round((dt + carry_) * 1000);
        double rounded = ms / 1000;
        // With steps of 0.0166, the first becomes 0.017 and carries -0.0004; the second rounds
        // 0.0162 to 0.016 and carries 0.0002.
        carry_ += dt - rounded;
        dt = rounded;
        // Frame 0 has its step in firstStep, so only later frames are listed here.
        if (began_) file_.steps.emplace_back(frame_, int(ms));
    }
    if (!began_) {
        file_.clock = {clock.time,  clock.unscaledTime, clock.realtime,
                       accumulator, clock.timeScale,    clock.frameCount};
        file_.firstStep = dt;
        began_ = true;
    }
    return dt;
}

void ReplayRecorder::clockAdvanced(TimeState& clock) {
    // A playback cannot know the wall clock of the recording: real time is the frames' steps.
    clock.realtime = file_.clock.realtime + (clock.unscaledTime - file_.clock.unscaledTime);
    if (!clock.held) return;
    // Each run is a first frame and a length: held frames 5, 6, 7 and 9 give {5, 3} and {9, 1}.
    auto& runs = file_.held;
    if (!runs.empty() && runs.back().first + runs.back().second == frame_)
        ++runs.back().second;
    else
        runs.emplace_back(frame_, 1);
}

void ReplayRecorder::inputSampled(const std::deque<InputEvent>& queued, std::size_t consumed) {
    for (std::size_t i = 0; i < consumed && i < queued.size(); ++i)
        file_.events.push_back({frame_, queued[i]});
}

void ReplayRecorder::notices(std::vector<PendingNotice>& batch) {
    for (const PendingNotice& n : batch) file_.events.push_back({frame_, n.notice});
}

void ReplayRecorder::frameEnds() {
    if (!began_) return;
    ++frame_;
    // frame_ has already moved on, so the check is filed under frame_ - 1: with hashEvery_ at 50,
    // the first regular one belongs to frame 49.
    if (frame_ % hashEvery_ == 0 || stopAfterFrame_)
        file_.checks.push_back({frame_ - 1, worldStateHash()});
    if (stopAfterFrame_) stop();
}

ReplayFile ReplayRecorder::finish() {
    // A recording that has already stopped ended on a whole frame, so it is not cut even if
    // another frame is running now.
    if (!finished_ && !stopped() && ReplayTap::frameTop().inFrame) {
        // The world is part way through a frame: only what a state hash vouches for is kept.
        frame_ = file_.checks.empty() ? 0 : file_.checks.back().frame + 1;
        std::erase_if(file_.events, [&](const ReplayEvent& e) { return e.frame >= frame_; });
        std::erase_if(file_.steps, [&](const auto& s) { return s.first >= frame_; });
        std::erase_if(file_.held, [&](const auto& run) { return run.first >= frame_; });
        // The last run may reach past the cut: with frame_ back at 100, {90, 20} becomes {90, 10}.
        if (!file_.held.empty())
            file_.held.back().second =
                std::min(file_.held.back().second, frame_ - file_.held.back().first);
    }
    stop();
    if (!finished_) {
        finished_ = true;
        file_.frames = frame_;
        // After a cut the last check already sits at frame_ - 1, or frame_ is 0, so no half-played
        // frame is hashed here.
        if (frame_ > 0 && (file_.checks.empty() || file_.checks.back().frame != frame_ - 1))
            file_.checks.push_back({frame_ - 1, worldStateHash()});
    }
    return file_;
}

}  // namespace ts
