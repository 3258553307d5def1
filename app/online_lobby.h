#pragma once
// Taking a seat in a room and waiting for the other player, one look at a time: the run mode
// and the home screen's online panel both go through here.

#include <string>
#include <vector>

#include "home/online_play.h"
#include "platform/online_room.h"

namespace ts {

struct OnlinePlayer {
    int seat = 0;
    std::string name;
    int character = 0;
};

/// What the room says when the match starts.
struct MatchStart {
    int seat = 0;
    unsigned long long seed = 0;
    std::vector<OnlinePlayer> players;
    /// Messages that came with the start, for the session once the board stands.
    std::vector<RoomEvent> early;

    /// The player of `seat`, or a nameless one.
    OnlinePlayer player(int seat) const;
};

class OnlineLobby {
  public:
    enum class Step { Joining, Waiting, Started, Failed };

    explicit OnlineLobby(OnlineRoom& room) : room_(room) {}

    /// Asks the room for a seat the way the player chose.
    void open(OnlineEntry entry, const std::string& code, const OnlineProfile& me);
    /// Takes the events that wait; never waits itself.
    Step poll();
    Step step() const { return step_; }
    /// The private room's code, once the room exists.
    const std::string& roomCode() const { return code_; }
    /// Why it failed, for the player; and for the log.
    const std::string& problem() const { return problem_; }
    const std::string& reason() const { return reason_; }
    const MatchStart& start() const { return start_; }

  private:
    void fail(std::string problem, std::string reason);

    OnlineRoom& room_;
    OnlineEntry entry_ = OnlineEntry::Quick;
    Step step_ = Step::Joining;
    std::string code_, problem_, reason_;
    MatchStart start_;
};

}  // namespace ts
