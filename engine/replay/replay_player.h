#pragma once
// Plays a recorded match back through the engine's own frame: from the next frame on, the
// clock, the frame steps, the input queue and the ad network's notices are the file's, and the
// state hashes are compared as the frames end. Made after the recorded scene was built.
//
// The platform's own events are kept aside while it plays (the viewer's, not the match's).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/replay/replay_file.h"
#include "engine/replay/replay_tap.h"

namespace ts {

class AdRecord;

class ReplayPlayer final : public ReplaySession {
  public:
    /// What the game does for the events made between frames: a slider the recording saw
    /// moved from code, a change made from outside. Each answers "" when done, else why not.
    struct Hooks {
        std::function<std::string(const SliderMove&)> setSlider;
        std::function<std::string(const OutsideChange&)> applyChange;
        /// Something the game did to the recorded match (see GameAction).
        std::function<std::string(const GameAction&)> runAction;
    };

    ReplayPlayer(ReplayFile file, Hooks hooks);

    bool recording() const override { return false; }
    /// Every recorded frame has been played.
    bool finished() const { return frame_ >= file_.frames; }
    /// The playback parted from the recording and stands still at that frame: nothing more
    /// of the file is played, so no match is made up past it. The viewer's events still come
    /// here (the game gets none) until the owner leaves.
    bool halted() const { return divergedAt_.has_value(); }
    int frame() const { return frame_; }
    int frames() const { return file_.frames; }
    const ReplayFile& file() const { return file_; }
    /// The first frame whose state differs from the recording's, and what differed; the
    /// playback halts there.
    std::optional<int> divergedAt() const { return divergedAt_; }
    const std::string& divergence() const { return divergence_; }
    /// The first frame whose ad notices were not the recorded ones. The game puts the network
    /// where the match began with it; an ad it could not give the same state to (one no game
    /// object holds) may raise other notices, so the recorded ones are handed over, one for an
    /// ad not met yet once it appears. Only the state hashes decide whether the playback parted
    /// from the recording.
    std::optional<int> noticesDifferAt() const { return noticesDifferAt_; }
    /// Pointer presses of the viewer (screen pixels) since the last call.
    std::vector<Vec2> takeViewerPresses();
    /// The viewer pressed the back key since the last call.
    bool takeViewerBack() { return std::exchange(viewerBack_, false); }
    /// The frame running now held its game time in the recording.
    bool holdsThisFrame() const;
    /// Runs the game actions recorded at `at` of the frame running now (the game calls it at
    /// those points of its frame).
    void runGameActions(GameAction::At at);
    /// Ends the playback now: the platform's events reach the game again.
    void leave() { stop(); }
    /// Seconds the viewer's own frames took while it played (the steps the engine asked for,
    /// before the recorded ones replaced them).
    double viewerSeconds() const { return viewerSeconds_; }

    double frameBegins(double dt, TimeState& clock, double& accumulator) override;
    void clockAdvanced(TimeState& clock) override;
    void beforeInputSample(std::deque<InputEvent>& queue) override;
    void inputSampled(const std::deque<InputEvent>&, std::size_t) override {}
    void notices(std::vector<PendingNotice>& batch) override;
    void frameEnds() override;

  private:
    void diverge(const std::string& what);
    /// Runs the events of this frame that were made between frames.
    void applyBetweenFrames();

    ReplayFile file_;
    Hooks hooks_;
    int frame_ = 0;
    std::size_t nextEvent_ = 0, nextStep_ = 0, nextCheck_ = 0, nextHeld_ = 0;
    std::optional<int> divergedAt_;
    std::string divergence_;
    std::vector<Vec2> viewerPresses_;
    bool viewerBack_ = false;
    bool begun_ = false;  ///< a frame has begun since the player was made
    double viewerSeconds_ = 0;
    /// Every ad the network raised notices for, to hand recorded notices to.
    std::vector<std::weak_ptr<AdRecord>> ads_;
    std::vector<AdNotice> waiting_;  ///< recorded notices for ads not met yet
    std::optional<int> noticesDifferAt_;
};

}  // namespace ts
