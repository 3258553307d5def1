#pragma once
// The way the home screen starts a match against a person on another machine. The room
// connection lives above the game, so the home screen declares here what it needs and the
// application provides it.

#include <string>

namespace ts {

/// How a player takes a seat.
enum class OnlineEntry { Quick, Create, Join };

/// Where the way into an online match stands.
enum class OnlineStage {
    Idle,        ///< nothing asked, or the last try was cancelled
    Connecting,  ///< asking the room server for a seat
    Waiting,     ///< seated, waiting for the other player
    Playing,     ///< the match runs
    Paused,      ///< a side dropped; the match waits for it to come back
    Ended,       ///< the match is over (decided, or the room went away)
    Failed,      ///< no seat: problem() says why
};

/// "idle", "connecting", "waiting", "playing", "paused", "ended" or "failed".
const char* stageName(OnlineStage stage);

/// What the other machine is told of this player.
struct OnlineProfile {
    std::string name;
    int character = 0;
};

class OnlinePlay {
  public:
    /// The live provider, or nullptr when none runs (tests of the home screen alone).
    static OnlinePlay* live();

    /// Asks for a seat (`code`: the room code, for Join); the match starts by itself once the
    /// other player is there. A try already running is given up first.
    virtual void enter(OnlineEntry entry, const std::string& code, const OnlineProfile& me) = 0;
    /// Gives the seat up while waiting; nothing once the match runs.
    virtual void cancel() = 0;
    virtual OnlineStage stage() const = 0;
    /// The private room's code, once the room exists; empty otherwise.
    virtual std::string roomCode() const = 0;
    /// Why the last try failed, for the player ("NO ROOM WITH THAT CODE."); empty otherwise.
    virtual std::string problem() const = 0;
    /// Why the last match ended before its board did (the other player left, the room server
    /// went away), for the home screen to say once; empty when there is nothing to say.
    virtual std::string takeNotice() = 0;
    /// While Paused: whole seconds the other player has left to come back, or -1 when it is
    /// this machine that lost the room and is coming back.
    virtual int secondsToComeBack() const = 0;

  protected:
    OnlinePlay() = default;
    OnlinePlay(const OnlinePlay&) = default;
    ~OnlinePlay() = default;
    /// Makes this the live provider until withdrawOnlinePlay().
    void provideOnlinePlay();
    void withdrawOnlinePlay();
};

}  // namespace ts
