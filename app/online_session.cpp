/*
 * Keeps one seat's board in step with the other machine's through the room. A release made here is
 * only held and sent; the shot the room accepts comes back through onMessage(), and beforeFrame()
 * fires it after a fixed number of placement frames. afterFrame() notices when the board has
 * settled and reports its hash, and mayStep() then refuses frames until the room answers.
 * roomTurn_, sentTurn_ and shotTurn_ hold the turn the room is at, the one last sent for and the
 * one last fired, so that repeated messages can be told apart.
 */
#include "app/online_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/online_board.h"
#include "app/replay_watch.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_tap.h"
#include "engine/replay/world_hash.h"
#include "match/game_manager.h"
#include "platform/log.h"

namespace ts {
namespace {

/// Frames of a placement before the shot fires, on both machines: a board that rests ever so
/// slightly still changes from frame to frame, so both must fire after the same number. The
/// planner's finger lets go well within them; a shot that comes later fires when it comes.
constexpr int kAimingFrames = 64;

int sideToMove(const gameManager& match) {
    return match.player ? 1 : 2;
}

int intField(const OnlineValue& body, const char* key) {
    const OnlineValue* v = body.find(key);
    return v ? int(v->integer()) : 0;
}

float floatField(const OnlineValue& body, const char* key) {
    const OnlineValue* v = body.find(key);
    return v ? float(v->number()) : 0.0f;
}

/// Where in the replay's frame a room message acts: taken after a frame ran (as they are while
/// the match plays), at that frame's end; taken between frames, before the next one runs.
GameAction::At messageActs() {
    return ReplayTap::frameTop().inFrame ? GameAction::At::End : GameAction::At::Top;
}

}  // namespace

// Chains the counts and the next side onto the hash of the bodies. The order is part of the
// result, so both machines must feed them alike. Sixteen hex digits and the terminator fill the 17
// characters.
std::string OnlineSession::boardHash(int count1, int count2, int next) {
    std::uint64_t h = bodiesStateHash();
    for (int n : {count1, count2, next}) h = fnv1a(&n, sizeof n, h);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
    return text;
}

void OnlineSession::onMessage(const std::string& type, const OnlineValue& body) {
    if (type == "turn") {
        roomTurn_ = intField(body, "turn");
        roomSeat_ = intField(body, "seat");
        // Only a turn past the last fired one answers the report: after firing turn 5, turn 6 ends
        // the wait, a repeated 5 does not.
        if (roomTurn_ > shotTurn_) awaitingWord_ = false;
        sendHeldRelease();
    } else if (type == "shot") {
        takeShot(body);
    } else if (type == "state") {
        takeState(body);
    } else if (type == "timeout") {
        timedOutSeat_ = intField(body, "seat");
        // The turn is lost, so a release still held must not go out in a later one.
        if (timedOutSeat_ == seat_) held_.reset();
    } else if (type == "resync") {
        ++resyncs_;
        Log::warning("online: the two boards differ after turn " +
                     std::to_string(intField(body, "turn")) + " (resync " +
                     std::to_string(resyncs_) + ")");
        if (intField(body, "shooter") == seat_) {
            // Both machines go on from the shooter's board. It is encoded before the rebuild, and
            // the shooter rebuilds too, so that both worlds are made anew from the same board.
            sendSnapshot(intField(body, "turn"));
            act(board_action::rebuild(), messageActs());
            awaitingWord_ = false;
            Log::info("online: resync " + std::to_string(resyncs_) +
                      ": this board sent, the physics world built again from it");
        } else {
            awaitingBoard_ = true;
        }
    } else if (type == "snapshot") {
        // Cleared even when the board does not fit, or this side would go on waiting for it.
        awaitingBoard_ = false;
        awaitingWord_ = false;
        const OnlineValue* data = body.find("data");
        if (!data || !act(board_action::board(data->data()), messageActs()))
            Log::error("online: the shooter's board does not fit this one; playing on apart");
        else
            Log::info("online: resync " + std::to_string(resyncs_) +
                      ": the physics world built again from the shooter's board");
    } else if (type == "paused") {
        paused_ = true;
        pausedSeat_ = intField(body, "seat");
        pausedAt_ = std::chrono::steady_clock::now();
        const OnlineValue* seconds = body.find("seconds");
        pauseSeconds_ = seconds ? seconds->number() : 0.0;
        say("online: seat " + std::to_string(intField(body, "seat")) + " dropped; waiting " +
            std::to_string(int(std::lround(seconds ? seconds->number() : 0.0))) +
            " s for it to come back");
    } else if (type == "resumed") {
        paused_ = false;
        say("online: seat " + std::to_string(intField(body, "seat")) + " is back");
    } else if (type == "matchOver") {
        const OnlineValue* reason = body.find("reason");
        verdict_ = RoomVerdict{intField(body, "winner"), reason ? reason->text() : "",
                               intField(body, "resyncs")};
    } else if (type == "refused") {
        const OnlineValue* what = body.find("type");
        const OnlineValue* why = body.find("reason");
        Log::warning("online: the room refused " + (what ? what->text() : "a message") + ": " +
                     (why ? why->text() : "?"));
    }
}

void OnlineSession::takeShot(const OnlineValue& body) {
    AcceptedShot shot;
    shot.seat = intField(body, "seat");
    shot.turn = intField(body, "turn");
    // A shot seen twice (the room repeats it to a side that came back) fires once.
    if (shot.turn <= shotTurn_ || (accepted_ && accepted_->turn == shot.turn)) return;
    shot.release = {floatField(body, "x"),
                    {floatField(body, "dirX"), floatField(body, "dirY"), floatField(body, "dirZ")},
                    floatField(body, "pull"),
                    floatField(body, "force")};
    accepted_ = shot;
    // The room has taken it; kept any longer, it would be sent again on this seat's next turn.
    if (shot.seat == seat_) held_.reset();
}

// -1 when there is no pause, this side's own link is lost, or this seat is the one that dropped.
// Otherwise the rest is rounded up and stops at 0: 30 seconds with 12.4 gone gives 18.
int OnlineSession::secondsToComeBack() const {
    if (!paused_ || lost_ || pausedSeat_ == seat_) return -1;
    const double away =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedAt_).count();
    return int(std::ceil(std::max(0.0, pauseSeconds_ - away)));
}

void OnlineSession::connectionLost() {
    lost_ = true;
}

void OnlineSession::takeState(const OnlineValue& body) {
    lost_ = false;
    const int turn = intField(body, "turn");
    const OnlineValue* phase = body.find("phase");
    const std::string stage = phase ? phase->text() : "";
    if (turn > roomTurn_) {
        roomTurn_ = turn;
        roomSeat_ = intField(body, "toMove");
    }
    resyncs_ = std::max(resyncs_, intField(body, "resyncs"));
    if (const OnlineValue* shot = body.find("shot"); shot && !shot->isNil()) takeShot(*shot);
    const OnlineValue* reported = body.find("reported");
    const bool roomHasReport = reported && reported->boolean();
    // The room still lacks the report of a shot that has settled here, so it goes again. For a
    // shot still in flight, afterFrame() will send it.
    if (stage == "settling" && !roomHasReport && shotTurn_ == turn && !inFlight_ &&
        !lastHash_.empty())
        sendReport();
    // A release the room never took goes again.
    if (stage == "aiming" && held_ && sentTurn_ >= roomTurn_) sentTurn_ = roomTurn_ - 1;
    // sendHeldRelease() wants roomTurn_ above sentTurn_: with both at 7, stepping sentTurn_ back
    // to 6 lets the release go for turn 7 once more.
    sendHeldRelease();
    say("online: back in the match at turn " + std::to_string(turn) + " (" + stage + ")");
}

// With a shot in flight the frames run until it settles. In placement, a side whose shot is here
// may go on to its firing frame; on the other seat's turn this machine stops at kOnlineSlideFrame
// until that shot arrives, so the holder is placed after the same number of frames.
bool OnlineSession::mayStep(const gameManager& match) const {
    if (paused_ || lost_ || verdict_ || awaitingBoard_ || awaitingWord_) return false;
    if (inFlight_ || match.phase() != TurnPhase::Placing) return true;
    const int side = sideToMove(match);
    const bool shotHere = accepted_ && accepted_->seat == side;
    if (timedOutSeat_ == side || shotHere) return true;
    // The other machine's holder moves on the frame its finger slid there.
    if (side != seat_ && !placed_) return placingSteps_ < kOnlineSlideFrame;
    if (placingSteps_ < kAimingFrames) return true;
    // A person still aiming here needs frames to aim in (the boards may part: a resync).
    return side == seat_ && !held_ && sentTurn_ < roomTurn_;
}

void OnlineSession::beforeFrame(gameManager& match) {
    if (match.phase() != TurnPhase::Placing) return;
    const int side = sideToMove(match);
    if (timedOutSeat_ == side) {
        // The room's clock decides: the game's own clock runs out on the next frame.
        act(board_action::timeout(side), GameAction::At::Top);
        timedOutSeat_ = 0;
    }
    if (!accepted_ || accepted_->seat != side) return;
    if (!placed_ && placingSteps_ >= kOnlineSlideFrame) {
        act(board_action::place(side, accepted_->release.x), GameAction::At::Top);
        placed_ = true;
    }
    // Counted in frames run, not in time: a shot that is here early waits until 64 have run, and
    // one that comes later is placed and fired at the top of the same frame.
    if (placed_ && placingSteps_ >= kAimingFrames) fire();
}

// Sends once a turn unless takeState() steps sentTurn_ back, so it can be called whenever the turn
// or the release changes. held_ stays set until takeShot() sees it accepted, in case it must be
// repeated.
void OnlineSession::sendHeldRelease() {
    if (!held_ || roomSeat_ != seat_ || roomTurn_ <= sentTurn_) return;
    const StrikerRelease& r = *held_;
    room_.send("shot", OnlineValue::map({{"turn", roomTurn_},
                                         {"x", double(r.x)},
                                         {"dirX", double(r.direction.x)},
                                         {"dirY", double(r.direction.y)},
                                         {"dirZ", double(r.direction.z)},
                                         {"pull", double(r.pull)},
                                         {"force", double(r.force)}}));
    sentTurn_ = roomTurn_;
}

void OnlineSession::fire() {
    const AcceptedShot shot = *accepted_;
    // Cleared first, so a shot the board refuses is not tried again on the next frame.
    accepted_.reset();
    if (!act(board_action::fire(shot.seat, shot.release), GameAction::At::Top)) return;
    inFlight_ = true;
    shotTurn_ = shot.turn;
}

// Only an action that ran is noted for the replay; a refused one is logged by its first word.
bool OnlineSession::act(const std::string& action, GameAction::At at) {
    const std::string refused = runBoardAction(action);
    if (!refused.empty()) {
        Log::error("online: " + action.substr(0, action.find(' ')) + ": " + refused);
        return false;
    }
    noteGameAction(at, action);
    return true;
}

// A frame that ends in placement with a shot in flight is taken as settled, so firing must leave
// placement before its own frame ends.
void OnlineSession::afterFrame(const gameManager& match, const MatchResult& watch) {
    placingSteps_ = match.phase() == TurnPhase::Placing ? placingSteps_ + 1 : 0;
    if (placingSteps_ == 0) placed_ = false;
    if (!inFlight_) return;
    const bool over = watch.over;
    if (!over && match.phase() != TurnPhase::Placing) return;
    inFlight_ = false;
    reportedNext_ = sideToMove(match);
    reportedWinner_ = over ? watch.winner : 0;
    lastHash_ = boardHash(watch.count1, watch.count2, reportedNext_);
    // Holds the frames from here until the room's answer, so the reported board stays as it was.
    awaitingWord_ = true;
    sendReport();
}

// Built from stored members alone, so takeState() can repeat the same report later.
void OnlineSession::sendReport() {
    room_.send("settled", OnlineValue::map({{"turn", shotTurn_},
                                            {"hash", lastHash_},
                                            {"next", reportedNext_},
                                            {"winner", reportedWinner_}}));
}

// Nothing is fired here: this seat's own shot also waits for the room to send it back, so both
// machines fire from the same message. A second release replaces the one held.
bool OnlineSession::holdRelease(bool player1, const StrikerRelease& release) {
    if ((player1 ? 1 : 2) != seat_) return true;  // never this machine's to shoot
    held_ = release;
    sendHeldRelease();
    return true;
}

void OnlineSession::sendSnapshot(int turn) {
    room_.send("snapshot", OnlineValue::map({{"turn", turn},
                                             {"hash", lastHash_},
                                             {"data", OnlineValue::bytes(encodeBoard())}}));
}

}  // namespace ts
