#pragma once
// Every match played on screen is recorded, and the last one can be watched again. Plugged into
// the frame loop after the other backends: a match scene finishing its load starts a recording
// (in that very frame), the victory panel or leaving the scene ends it and writes it to the
// data folder's replays/. Watching plays it back through the engine's own frame, the viewer's
// presses going to the replay bar instead of the match; meanwhile the game writes to a store of
// its own, so a replayed match pays no coins twice.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/replay_setup.h"
#include "engine/ads/ad_network.h"
#include "engine/core/engine_system.h"
#include "engine/core/time_state.h"
#include "engine/replay/replay_file.h"
#include "platform/replay.h"

namespace ts {

class ReplayPlayer;
class ReplayRecorder;

/// A field set or an operation run from outside (the driver's set and invoke, as `request`
/// asked for it) goes into the match being recorded, if one is, so its replay makes it too.
void noteOutsideChange(const nlohmann::json& request);
/// Something the game did to the match being recorded, if one is (see GameAction).
void noteGameAction(GameAction::At at, const std::string& action);

class MatchReplays final : public EngineSystem, public Replays::Service {
  public:
    /// Replays go to `dataDirectory`/replays (nowhere when it is empty).
    explicit MatchReplays(std::filesystem::path dataDirectory);
    ~MatchReplays() override;

    void pollEvents() override;
    void sceneLoaded() override;
    void frameDrawn() override;
    /// A replay that parted from its match stands still where it parted.
    bool holdsGameTime() const override;

    /// Recorded frames the next shown frame should play: the speed, or a quick run through
    /// what is left when the viewer asked for the end (1 while nothing plays).
    int framesPerShownFrame() const;

    std::string lastMatchFile() const override { return lastFile_; }
    bool watchLastMatch() override;
    bool watching() const override;
    int speed() const override { return speed_; }
    void setSpeed(int speed) override;
    float progress() const override;
    bool goingToEnd() const override { return watching() && toEnd_; }
    std::string viewerNote() const override;
    void leave(bool home) override;

    /// The recording under way, if any (the game's one MatchReplays keeps it).
    static ReplayRecorder* liveRecorder();

  private:
    void startRecording(const std::string& scene);
    void finishRecording();
    void beginWatch();
    void endWatch();
    /// The viewer's clock goes on from where it stood, by the time the watch took, and the
    /// watch counts as the viewer's touch (its presses never reach the replayed match).
    void resumeViewerClock();
    void routeViewer();

    std::filesystem::path folder_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::optional<ReplayFile> pending_;
    SlidersSetFromCode sliders_;
    RecordedGameActions actions_;
    /// The viewer's clock as it stood when the watch began, to go on from when it ends.
    std::optional<TimeState> viewerClock_;
    IdleWatch viewerIdle_;
    AdNetworkState viewerAds_;
    std::filesystem::path playerStore_;  ///< the player's store file while a watch has its own
    std::string lastFile_;
    int speed_ = 1;
    bool toEnd_ = false;
    bool loadingWatch_ = false;
};

}  // namespace ts
