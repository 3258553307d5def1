#pragma once
// Records the match that runs from now on: made during a frame (a scene load finishing), the
// recording takes in that whole frame; made between frames, it starts with the next one. It
// reseeds the game's chance with the file's seed, so a playback draws the same numbers.

#include <memory>
#include <vector>

#include "engine/replay/replay_file.h"
#include "engine/replay/replay_tap.h"

namespace ts {

class AdRecord;

class ReplayRecorder final : public ReplaySession {
  public:
    /// `start` carries the seed, the fixed frame step and the game's settings.
    explicit ReplayRecorder(ReplayFile start, int hashEvery = 50);

    bool recording() const override { return true; }
    /// A slider set from code before the next frame (a finger's slide does not come through
    /// the input queue when the autoplayer or the driver makes it).
    void noteSliderMove(std::string path, float value);
    /// A change made from outside between frames (a field set, an operation run), applied to
    /// the next frame.
    void noteOutsideChange(std::string request);
    /// Something the game did to the match in the frame running now (see GameAction).
    void noteGameAction(GameAction::At at, std::string text);
    /// Frames recorded so far.
    int frames() const { return frame_; }
    /// Ends the recording with the frame that runs now (called during a frame; the match was
    /// decided in it): the file is whole once the frame has ended (see stopped()).
    void stopAfterThisFrame() { stopAfterFrame_ = true; }
    /// No more frames are recorded.
    bool stopped() const { return ReplaySession::active() != this; }
    /// Ends the recording and hands the file over. Between frames (or once stopped) every frame
    /// played is in it, with a final state hash; during a frame (a scene load left the match)
    /// the frame running is cut, and so is what followed the last state hash.
    ReplayFile finish();

    double frameBegins(double dt, TimeState& clock, double& accumulator) override;
    void clockAdvanced(TimeState& clock) override;
    void beforeInputSample(std::deque<InputEvent>&) override {}
    void inputSampled(const std::deque<InputEvent>& queued, std::size_t consumed) override;
    void notices(std::vector<PendingNotice>& batch) override;
    void frameEnds() override;

  private:
    ReplayFile file_;
    int hashEvery_;
    int frame_ = 0;
    bool began_ = false;  ///< frame 0's clock is known
    bool finished_ = false;
    bool stopAfterFrame_ = false;
    double carry_ = 0;  ///< what rounding the frame steps to milliseconds has kept back
};

}  // namespace ts
