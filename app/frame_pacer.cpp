/*
 * Paces frames against a replaceable clock, either by sleeping until each fixed-length frame is
 * due or by handing the engine the real time elapsed and sleeping when no game step was run.
 */
#include "app/frame_pacer.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace ts {
namespace {

class SteadyClock final : public FramePacer::Clock {
  public:
    double now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepUntil(double when) override {
        using namespace std::chrono;
        std::this_thread::sleep_until(steady_clock::time_point(
            duration_cast<steady_clock::duration>(duration<double>(when))));
    }
};

}  // namespace

FramePacer::Clock& FramePacer::wallClock() {
    static SteadyClock clock;
    return clock;
}

void FramePacer::frameDone(double seconds) {
    const double now = clock_.now();
    if (!started_) {  // the first frame is shown when it is ready: the cadence starts there
        due_ = now;
        started_ = true;
        return;
    }
    // Due times add up from the last due time, not from now: with 0.02 s frames, one ending 0.005
    // s late leaves the next 0.015 s.
    due_ += seconds;
    if (due_ < now - kMakeUpSeconds) {
        due_ = now;
        return;
    }
    if (due_ > now) clock_.sleepUntil(due_);
}

int DisplayLoop::frame(double speed) {
    const double now = clock_.now();
    // The first frame shows the first game step at once.
    const double elapsed = started_ ? now - last_ : engine_.options().frameStep;
    started_ = true;
    last_ = now;
    const int steps = engine_.runDisplayFrame(elapsed, speed);
    // Counted from this frame's start and shortened by the speed: 0.01 s to the next step at 2x
    // waits 0.005 s. A speed of zero must not reach the division.
    if (steps == 0 && speed > 0) clock_.sleepUntil(now + engine_.secondsToNextGameStep() / speed);
    return steps;
}

}  // namespace ts
