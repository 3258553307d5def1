#pragma once
// Lockstep on shots with the other machine: both run the whole match; a release of this side
// goes to the room first, and every shot the room accepts (this side's too) is fired on the
// board here at the start of the shooter's placement, from the same placement and release. After
// the settle both report the board's hash and wait for the room's word; on a mismatch (a resync,
// counted) both build the physics world again from the shooter's bodies.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/match_watch.h"
#include "engine/replay/replay_file.h"
#include "match/release_gate.h"
#include "platform/online_room.h"

namespace ts {

class gameManager;

/// The frame of a placement on which the planner's finger slides the holder, and the other
/// machine moves it there too: the physics library's broad phase remembers when a body moved,
/// so both boards must see the move on the same frame.
inline constexpr int kOnlineSlideFrame = 21;

/// How the room ended the match.
struct RoomVerdict {
    int winner = 0;  ///< 0: nobody
    std::string reason;
    int resyncs = 0;
};

class OnlineSession : public ReleaseGate {
  public:
    /// `seat` 1 or 2: this machine's side (seat 1 is player 1, who shoots first).
    /// `say` gets the lines a person or a script watching is told (a side dropped, came back).
    OnlineSession(OnlineRoom& room, int seat, std::function<void(const std::string&)> say = {})
        : room_(room), seat_(seat), say_(std::move(say)) {}

    /// A message from the room, once the match has started.
    void onMessage(const std::string& type, const OnlineValue& body);
    /// False while the board waits for the other machine: its shot, or the room's word on ours.
    bool mayStep(const gameManager& match) const;
    /// Before a frame: sends a held release once the room's turn is ours, and fires the shot
    /// the room accepted once the shooter's placement is on.
    void beforeFrame(gameManager& match);
    /// After a frame (and after `watch` saw it): reports the board once a shot has settled.
    void afterFrame(const gameManager& match, const MatchResult& watch);

    bool holdRelease(bool player1, const StrikerRelease& release) override;

    /// The connection dropped: the board waits until the room says where the match stands.
    void connectionLost();

    int seat() const { return seat_; }
    /// Settles the two machines saw differently (as counted here; the room's count in verdict).
    int resyncs() const { return resyncs_; }
    /// A side is away (this one lost the room, or the room waits for the other to come back).
    bool paused() const { return paused_ || lost_; }
    /// Whole seconds the other side has left to come back while the room waits for it; -1 when
    /// it is this side that is away, or nobody is.
    int secondsToComeBack() const;
    const std::optional<RoomVerdict>& verdict() const { return verdict_; }

    /// The board's hash as both machines report it: the bodies, the counts and who moves next.
    static std::string boardHash(int count1, int count2, int next);

  private:
    struct AcceptedShot {
        int seat = 1;
        int turn = 0;
        StrikerRelease release;
    };
    /// Sends this side's release once the room's turn is this side's.
    void sendHeldRelease();
    void fire();
    /// Does `action` (see board_action) to the board and records it in the match's replay;
    /// false (logged) when it could not be done.
    bool act(const std::string& action, GameAction::At at);
    void sendSnapshot(int turn);
    void sendReport();
    /// Where the match stands, as the room tells a side that came back: its turn and side to
    /// move, a shot this side has not seen, a settle report the room does not hold.
    void takeState(const OnlineValue& body);
    void takeShot(const OnlineValue& shot);

    void say(const std::string& line) const {
        if (say_) say_(line);
    }

    OnlineRoom& room_;
    int seat_;
    std::function<void(const std::string&)> say_;
    int roomTurn_ = 0, roomSeat_ = 0;
    /// This side's release, until the room echoes it.
    std::optional<StrikerRelease> held_;
    int sentTurn_ = 0;
    std::optional<AcceptedShot> accepted_;
    /// The shooter's holder stands at the accepted shot's placement.
    bool placed_ = false;
    /// Frames run in the current placement.
    int placingSteps_ = 0;
    bool inFlight_ = false;
    int shotTurn_ = 0;
    std::string lastHash_;
    /// The last settle report, sent again when the room did not get it.
    int reportedNext_ = 0, reportedWinner_ = 0;
    /// The connection dropped and the room has not yet said where the match stands.
    bool lost_ = false;
    int timedOutSeat_ = 0;
    /// The boards parted and the shooter's is on its way here.
    bool awaitingBoard_ = false;
    /// This side reported a settle: both boards stand still at it until the room has compared
    /// the reports, so a resync rebuilds both from the same frame.
    bool awaitingWord_ = false;
    int resyncs_ = 0;
    bool paused_ = false;
    int pausedSeat_ = 0;
    double pauseSeconds_ = 0;
    std::chrono::steady_clock::time_point pausedAt_;
    std::optional<RoomVerdict> verdict_;
};

}  // namespace ts
