#pragma once
// What a match reads besides its input, as a replay file carries it: the scene, the stored
// picture, skin and name settings, the vibration switch, the coins, the stake, the network
// state, the turns between ads and the idle threshold; put into a fresh game before it plays.

#include <string>

#include "engine/core/engine_system.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_player.h"

namespace ts {

class ReplayRecorder;

/// A file begun for the match about to be played in `scene`.
ReplayFile replayFileFor(const std::string& scene, unsigned long long seed, double frameStep);
/// The scene the replay plays; empty for a file that names none.
std::string replayScene(const ReplayFile& file);
/// The recorded setting that does not fit what it goes into (a coin count of 1e39, a name that
/// is a number), or "" when every one does.
std::string replaySettingsProblem(const ReplayFile& file);
/// Puts the recorded settings in the store, the stake and (with `network`) the network state,
/// before the scene is built.
void applyReplaySettings(const ReplayFile& file, bool network = true);
/// Puts what the recorded match controller had on the one just built.
void applyReplayMatchState(const ReplayFile& file);
/// Sets a slider as the recording saw it set from code; "" when done.
std::string setRecordedSlider(const SliderMove& move);
/// Makes a recorded outside change again: a behaviour's field set or its operation run, as the
/// driver's set and invoke made it; "" when done.
std::string applyRecordedChange(const OutsideChange& change);
/// What a playback of this game needs for the events made between frames and its game actions.
ReplayPlayer::Hooks replayHooks();

/// Plays the recording's held frames and game actions at the points of the frame where they
/// were made (an online match's: the other machine's moves, the waits for it). Plugged into
/// the frame loop after the game's systems, as the online match is.
class RecordedGameActions final : public EngineSystem {
  public:
    explicit RecordedGameActions(ReplayPlayer* player = nullptr) : player_(player) {}
    void playFrom(ReplayPlayer* player) { player_ = player; }

    bool holdsGameTime() const override { return player_ && player_->holdsThisFrame(); }
    void pollEvents() override;
    void frameDrawn() override;

  private:
    ReplayPlayer* player_;
};

/// The idle watch as it stands: when the last touch was and whether the idle panel is up. A
/// recording keeps it (the idle panel comes up by the same clock in a replay), and a watch puts
/// the viewer's back when it ends.
struct IdleWatch {
    double lastTime = 0;   ///< the ad manager's last observed touch
    double lastTouch = 0;  ///< the input system's
    bool showing = false;  ///< the idle panel is up or its ad is in progress
    bool panelUp = false;
    float threshold = -1;  ///< seconds untouched before the panel comes up; < 0: left as it is

    static IdleWatch now();
    void restore() const;
};

/// The match's placement sliders as last looked at, to tell the recording what code (the
/// autoplayer's fingers, the driver) set between two frames: such a move is no input event.
class SlidersSetFromCode {
  public:
    void look();
    /// Notes every slider whose value is not the one looked at.
    void noteMoves(ReplayRecorder& recorder);

  private:
    const void* match_ = nullptr;
    float values_[2] = {0, 0};
};

}  // namespace ts
