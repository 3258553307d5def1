#pragma once
// The application's side of a match against a person on another machine: a seat in a room, the
// wait for the other player, then the "VsPlayer" match in lockstep with the other machine. The
// home screen's online panel reaches it through OnlinePlay; the run mode drives it directly.
// Plugged into the engine, it holds a frame's game time while the board waits for the room.

#include <memory>
#include <optional>
#include <string>

#include "app/online_lobby.h"
#include "app/online_match.h"
#include "engine/core/engine.h"
#include "home/online_play.h"

namespace ts {

class OnlinePlayService : public OnlinePlay, public EngineSystem {
  public:
    /// `say` gets the lines for whoever watches the match (the run mode prints them). With
    /// `returnsHome`, a match the room ends before its board did goes back to the home screen,
    /// which says why; the run mode reports such an end itself.
    OnlinePlayService(Engine& engine, std::string serverUrl, OnlineMatch::Say say = {},
                      bool returnsHome = true);
    ~OnlinePlayService() override;
    OnlinePlayService(const OnlinePlayService&) = delete;
    OnlinePlayService& operator=(const OnlinePlayService&) = delete;

    /// The room server: "online.server" in the configuration, TUMBLESHOT_SERVER in the
    /// environment over it.
    static std::string configuredServer();

    void enter(OnlineEntry entry, const std::string& code, const OnlineProfile& me) override;
    void cancel() override;
    OnlineStage stage() const override;
    std::string roomCode() const override;
    std::string problem() const override;
    std::string takeNotice() override;
    int secondsToComeBack() const override;

    /// Takes the room's events between frames (the run mode, while it waits for the match).
    void poll();
    /// The match once it started (it stays readable after its end until the next enter).
    OnlineMatch* match() { return match_.get(); }
    /// What the room said when the match started.
    const MatchStart& start() const { return start_; }
    /// Why the seat could not be had or the match could not go on, for the log.
    const std::string& reason() const { return reason_; }

    bool holdsGameTime() const override;
    void pollEvents() override;
    void serviceTick(double unscaledDt) override;
    void frameDrawn() override;

  private:
    void beginMatch();
    void endMatch();
    /// Counts the match in the online statistics, once, when it has ended.
    void countOnce();
    /// The room ended the match before the board did: back to the home screen, saying why.
    void leaveEndedMatch();
    /// Leaves the room by consent; it is kept until it has said its goodbye.
    void letRoomGo();
    /// Leaves every room and waits, a bounded while, for their goodbyes.
    void farewell();

    Engine& engine_;
    std::string serverUrl_;
    OnlineMatch::Say say_;
    std::unique_ptr<OnlineRoom> room_, closing_;
    std::optional<OnlineLobby> lobby_;
    std::unique_ptr<OnlineMatch> match_;
    MatchStart start_;
    bool matchRunning_ = false;
    bool counted_ = false;
    OnlineStage idleStage_ = OnlineStage::Idle;
    std::string problem_, reason_, notice_;
    bool leaving_ = false;
    /// The match scene's load is pending: seed again just before it is built.
    bool seedBeforeBuild_ = false;
    bool returnsHome_;
    double frameStepBefore_ = 0;
};

}  // namespace ts
