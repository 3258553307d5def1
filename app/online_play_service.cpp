/*
 * Takes a player from a room request through an online match and out again. enter() opens a room
 * with a lobby over it, and poll(), run by serviceTick() or by the run mode, moves the lobby on
 * until a match starts or the seat is refused. While a match runs, pollEvents() works at the top
 * of a frame and frameDrawn() at its end. endMatch() undoes what beginMatch() set up, and a room
 * that was left lives on in closing_ until its Closed event.
 */
#include "app/online_play_service.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "base/scene_names.h"
#include "engine/core/world.h"
#include "home/online_statistics.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ts {
namespace {

constexpr std::string_view kMatchScene = scenes::vsPlayer;
constexpr const char* kDefaultServer = "ws://127.0.0.1:2567";

}  // namespace

OnlinePlayService::OnlinePlayService(Engine& engine, std::string serverUrl, OnlineMatch::Say say,
                                     bool returnsHome)
    : engine_(engine),
      serverUrl_(std::move(serverUrl)),
      say_(std::move(say)),
      returnsHome_(returnsHome) {
    engine_.addSystem(*this);
    provideOnlinePlay();
}

OnlinePlayService::~OnlinePlayService() {
    withdrawOnlinePlay();
    engine_.removeSystem(*this);
    // A match cut short here still counts, as a forfeit if nothing had decided it and the room was
    // open; the engine then gets back the frame step it had before.
    if (matchRunning_) countOnce();
    if (matchRunning_) engine_.setFrameStep(frameStepBefore_);
    farewell();
}

void OnlinePlayService::farewell() {
    letRoomGo();
    if (!closing_) return;
    // The network thread then ends with its goodbye said, before the room and the process go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (closing_ && std::chrono::steady_clock::now() < deadline) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string OnlinePlayService::configuredServer() {
    // A variable that is set but empty counts as unset and falls through to the configuration.
    if (const char* env = std::getenv("TUMBLESHOT_SERVER"); env && *env) return env;
    return Config::getString("online.server", kDefaultServer);
}

void OnlinePlayService::enter(OnlineEntry entry, const std::string& code, const OnlineProfile& me) {
    if (matchRunning_) return;
    letRoomGo();
    match_.reset();
    problem_.clear();
    reason_.clear();
    room_ = std::make_unique<OnlineRoom>(serverUrl_);
    lobby_.emplace(*room_);
    lobby_->open(entry, code, me);
}

void OnlinePlayService::cancel() {
    if (matchRunning_ || !lobby_) return;
    // The lobby was built on the room, so it goes before the room is handed over.
    lobby_.reset();
    letRoomGo();
    idleStage_ = OnlineStage::Idle;
}

void OnlinePlayService::letRoomGo() {
    if (!room_) return;
    room_->leave();
    // Moved, not destroyed, so that poll() can wait for its Closed event while room_ is free for
    // the next enter().
    closing_ = std::move(room_);
}

OnlineStage OnlinePlayService::stage() const {
    // match_ outlives the match, so Ended stands until enter() drops it; the lobby and idleStage_
    // count only when there is no match.
    if (match_) {
        if (!matchRunning_ || match_->over()) return OnlineStage::Ended;
        return match_->session().paused() ? OnlineStage::Paused : OnlineStage::Playing;
    }
    if (!lobby_) return idleStage_;
    switch (lobby_->step()) {
        case OnlineLobby::Step::Joining:
            return OnlineStage::Connecting;
        case OnlineLobby::Step::Waiting:
            return OnlineStage::Waiting;
        case OnlineLobby::Step::Started:
            return OnlineStage::Playing;
        case OnlineLobby::Step::Failed:
            return OnlineStage::Failed;
    }
    return OnlineStage::Idle;
}

std::string OnlinePlayService::roomCode() const {
    return lobby_ ? lobby_->roomCode() : "";
}

std::string OnlinePlayService::problem() const {
    return problem_;
}

int OnlinePlayService::secondsToComeBack() const {
    return matchRunning_ && match_ ? match_->session().secondsToComeBack() : -1;
}

std::string OnlinePlayService::takeNotice() {
    return std::exchange(notice_, std::string());
}

void OnlinePlayService::leaveEndedMatch() {
    leaving_ = true;
    const auto& verdict = match_->session().verdict();
    if (!verdict)
        notice_ = "THE ROOM SERVER WENT AWAY.";
    else if (verdict->winner == start_.seat)
        notice_ = "THE OTHER PLAYER LEFT. YOU WIN!";
    else
        notice_ = "THE MATCH WAS ENDED.";
    Log::info("online: the room ended the match before the board did; back home");
    // With the load accepted, the match runs on until frameDrawn() sees another scene active; only
    // a refused load ends it here.
    if (!SceneManager::loadScene(scenes::home)) endMatch();
}

void OnlinePlayService::poll() {
    if (closing_) {
        while (auto event = closing_->poll())
            if (event->kind == RoomEventKind::Closed) {
                closing_.reset();
                break;
            }
    }
    // Once the match runs, OnlineMatch takes the room's events, so the lobby must not be polled as
    // well.
    if (!lobby_ || matchRunning_) return;
    const OnlineLobby::Step step = lobby_->poll();
    if (step == OnlineLobby::Step::Started) {
        beginMatch();
    } else if (step == OnlineLobby::Step::Failed) {
        problem_ = lobby_->problem();
        reason_ = lobby_->reason();
        Log::warning("online: " + reason_);
        lobby_.reset();
        room_.reset();
        idleStage_ = OnlineStage::Failed;
    }
}

void OnlinePlayService::beginMatch() {
    // Copied, since endMatch() drops the lobby while the seat and seed are still read after it.
    start_ = lobby_->start();
    const MatchStart& start = start_;
    // Both machines play the board from the room's seed, one physics step a frame.
    Random::seed(start.seed);
    seedBeforeBuild_ = true;
    frameStepBefore_ = engine_.options().frameStep;
    engine_.setFrameStep(kOnlineFrameStep);
    // Set before the scene load is asked for: endMatch() does nothing unless it is true, and a
    // refused load relies on it to restore the frame step and leave the room.
    matchRunning_ = true;
    counted_ = false;
    leaving_ = false;
    match_ = std::make_unique<OnlineMatch>(*room_, start, say_);
    if (!SceneManager::loadScene(kMatchScene)) {
        reason_ = "the match scene is not in the build";
        Log::error("online: " + reason_);
        endMatch();
    }
}

// The room's verdict comes first, then this board's result, then the forfeit. Seats are 1 and 2,
// so 3 minus the seat is the other one: seat 1 leaving an open room gives 3 - 1 = 2. With the room
// gone and nothing decided, the winner is 0.
void OnlinePlayService::countOnce() {
    if (counted_ || !match_) return;
    counted_ = true;
    const auto& verdict = match_->session().verdict();
    const MatchResult& board = match_->result();
    // Left undecided with the room still there: a forfeit, the room gives the other side the win.
    const int forfeit = match_->roomOpen() ? 3 - start_.seat : 0;
    const int winner = verdict ? verdict->winner : board.over ? board.winner : forfeit;
    OnlineStatistics::record(start_.seat, winner);
}

void OnlinePlayService::endMatch() {
    if (!matchRunning_) return;
    countOnce();
    matchRunning_ = false;
    seedBeforeBuild_ = false;
    engine_.setFrameStep(frameStepBefore_);
    lobby_.reset();
    letRoomGo();
    idleStage_ = OnlineStage::Ended;
}

bool OnlinePlayService::holdsGameTime() const {
    return matchRunning_ && match_ && match_->holding();
}

void OnlinePlayService::pollEvents() {
    // The match scene is built right after this: the seed again, so that nothing the frames
    // of the home screen drew since the start came in changes the board.
    if (seedBeforeBuild_ && engine_.world().loadPending()) {
        Random::seed(start_.seed);
        seedBeforeBuild_ = false;
    }
    if (matchRunning_ && match_) match_->beforeStep();
}

void OnlinePlayService::serviceTick(double) {
    poll();
}

// A board that ended while the room is open and silent is not counted yet, as the verdict may
// still come and outranks it; endMatch() counts it at the latest. The loadPending() test keeps the
// match alive while its scene is still to be built and another one is active.
void OnlinePlayService::frameDrawn() {
    if (!matchRunning_ || !match_) return;
    match_->afterFrame();
    if (match_->session().verdict() || !match_->roomOpen()) countOnce();
    // Only a match played from the home screen goes back there; the run mode ends by itself.
    if (returnsHome_ && !leaving_ && match_->over() && !match_->result().over) leaveEndedMatch();
    // The player left the match's screen (its end card, or the way out): the room goes too.
    if (!engine_.world().loadPending() && SceneManager::activeSceneName() != kMatchScene)
        endMatch();
}

}  // namespace ts
