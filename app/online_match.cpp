#include "app/online_match.h"

#include "app/online_board.h"
#include "app/online_faces.h"
#include "app/replay_watch.h"
#include "engine/core/time_state.h"
#include "match/game_manager.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

/// Game seconds a wall second may play: the room takes ten messages a second from a side (in
/// bursts of twenty), and a shot with its settle report are two. A few game seconds may run
/// ahead at once, as a script stepping frames asks, far fewer than would make a burst.
constexpr double kOnlineSpeedUp = 4;
constexpr double kOnlineLeadSeconds = 5;

}  // namespace

OnlineMatch::OnlineMatch(OnlineRoom& room, const MatchStart& start, Say say)
    : room_(room), session_(room, start.seat, say), players_(start.players), say_(std::move(say)) {
    for (const RoomEvent& event : start.early) session_.onMessage(event.type, event.body);
}

OnlineMatch::~OnlineMatch() {
    gameManager* match = gameManager::instance.get();
    if (match && match->releaseGate == &session_) match->releaseGate = nullptr;
}

bool OnlineMatch::takeRoomEvents() {
    while (roomOpen_) {
        auto event = room_.poll();
        if (!event) break;
        if (event->kind == RoomEventKind::Message) session_.onMessage(event->type, event->body);
        if (event->kind == RoomEventKind::Reconnecting) {
            session_.connectionLost();
            if (say_) say_("online: connection lost (" + event->text + "); coming back");
        }
        if (event->kind == RoomEventKind::Closed) roomOpen_ = false;
    }
    return roomOpen_;
}

bool OnlineMatch::over() const {
    return session_.verdict() || watch_.finished() || !roomOpen_;
}

void OnlineMatch::beforeStep() {
    gameManager* match = gameManager::instance.get();
    if (!match || timeState().held) return;
    if (!match->releaseGate) {
        match->releaseGate = &session_;
        noteGameAction(GameAction::At::Top, board_action::gate());
    }
    session_.beforeFrame(*match);
}

void OnlineMatch::afterFrame() {
    gameManager* match = gameManager::instance.get();
    if (match && !timeState().held) {
        if (steps_++ == 0) firstStep_ = Clock::now();
        watch_.afterFrame();
        session_.afterFrame(*match, watch_.result());
    }
    if (match) showOnlineFaces(*match, players_, session_.seat(), watch_.result().winner);
    look();
}

void OnlineMatch::look() {
    takeRoomEvents();
    decide();
}

void OnlineMatch::decide() {
    // Once the match is over the frames are the end card's, and run as any other.
    if (over()) {
        holding_ = false;
        return;
    }
    const gameManager* match = gameManager::instance.get();
    const double wall = std::chrono::duration<double>(Clock::now() - firstStep_).count();
    const bool ahead = steps_ > 0 && double(steps_) * kOnlineFrameStep >
                                         wall * kOnlineSpeedUp + kOnlineLeadSeconds;
    holding_ = (match && !session_.mayStep(*match)) || ahead;
}

}  // namespace ts
