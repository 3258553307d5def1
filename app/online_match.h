#pragma once
// One online match as the frames see it, the same in every way the game runs (the run mode, a
// window, the driver): the room's events are taken after each frame, a frame waits (its game
// time held) while the board waits for the other machine, and the session fires and reports
// shots around the frames that run.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/match_watch.h"
#include "app/online_lobby.h"
#include "app/online_session.h"
#include "platform/online_room.h"

namespace ts {

/// One physics step to a game step, on every machine: the two reach a shot after different
/// numbers of frames, and a frame that ran a physics step here must run one there too.
inline constexpr double kOnlineFrameStep = 0.02;

class OnlineMatch {
  public:
    /// Lines for the person or the script watching (connection lost, a side dropped...).
    using Say = std::function<void(const std::string&)>;

    OnlineMatch(OnlineRoom& room, const MatchStart& start, Say say);
    /// The match is let go of the session's gate.
    ~OnlineMatch();
    OnlineMatch(const OnlineMatch&) = delete;
    OnlineMatch& operator=(const OnlineMatch&) = delete;

    /// Takes the room's events; false once the room is gone.
    bool takeRoomEvents();
    /// The top of a game step that runs: fires a shot that is due, sends a held release.
    void beforeStep();
    /// The end of a frame: after one that ran, the board is looked at and a settle reported;
    /// then the room's events, then whether the next frame must wait.
    void afterFrame();

    /// Between frames: the room's events, then whether the next frame must wait.
    void look();
    /// True while the next frame must hold its game time.
    bool holding() const { return holding_; }
    bool roomOpen() const { return roomOpen_; }
    /// The board decided the match, or the room did, or the room went away.
    bool over() const;
    const OnlineSession& session() const { return session_; }
    const MatchResult& result() const { return watch_.result(); }

  private:
    void decide();

    OnlineRoom& room_;
    OnlineSession session_;
    std::vector<OnlinePlayer> players_;
    MatchWatch watch_;
    Say say_;
    bool roomOpen_ = true;
    bool holding_ = false;
    long long steps_ = 0;
    std::chrono::steady_clock::time_point firstStep_;
};

}  // namespace ts
