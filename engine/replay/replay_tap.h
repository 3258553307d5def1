#pragma once
// Where the engine lets a recording or a playback in: the top and the end of every frame, the
// input sample, and the ad network's notices. At most one session is active; with none, every
// hook is a pointer test (and the frame top copies a few numbers of the clock).

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/input/input_event.h"

namespace ts {

struct PendingNotice;
struct TimeState;

/// A recording or a playback.
class ReplaySession {
  public:
    ReplaySession();
    virtual ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    /// The session that is recording or playing, if any.
    static ReplaySession* active();
    virtual bool recording() const = 0;

    /// Top of a frame, before the clock advances: the step this frame takes.
    virtual double frameBegins(double dt, TimeState& clock, double& accumulator) = 0;
    /// After the clock advanced: real time follows the frame steps while a session runs.
    virtual void clockAdvanced(TimeState& clock) = 0;
    /// Before the input sample: a playback puts the frame's recorded events in the queue.
    virtual void beforeInputSample(std::deque<InputEvent>& queue) = 0;
    /// After the sample: the first `consumed` events of `queued` were taken this frame.
    virtual void inputSampled(const std::deque<InputEvent>& queued, std::size_t consumed) = 0;
    /// The ad network's notices of this frame, before they go to the main thread.
    virtual void notices(std::vector<PendingNotice>& batch) = 0;
    /// End of a frame.
    virtual void frameEnds() = 0;

  protected:
    /// Deactivates the session (it stays alive for its owner to read).
    void stop();
};

/// The engine's calls. Each does nothing without an active session.
namespace ReplayTap {

double frameBegins(double dt, TimeState& clock, double& accumulator);
void clockAdvanced(TimeState& clock);
/// True while a recording runs (the input system then keeps a copy of its queue).
bool recordingInput();
/// True while a recorded match plays back: its ads are the recording's, not the viewer's.
bool playingBack();
void beforeInputSample(std::deque<InputEvent>& queue);
void inputSampled(const std::deque<InputEvent>& queued, std::size_t consumed);
void notices(std::vector<PendingNotice>& batch);
void frameEnds();

/// The clock at the top of the frame now running (or the last one), and its step.
struct FrameTop {
    bool inFrame = false;
    double dt = 0, time = 0, unscaledTime = 0, realtime = 0, accumulator = 0;
    float timeScale = 1;
    long long frameCount = 0;
};
const FrameTop& frameTop();

}  // namespace ReplayTap

}  // namespace ts
