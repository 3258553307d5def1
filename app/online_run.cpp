#include "app/online_run.h"

#include <LinearMath/btScalar.h>
#include <gnu/libc-version.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/autoplay.h"
#include "app/finger_player.h"
#include "app/frame_times.h"
#include "app/interruption_taps.h"
#include "app/match_watch.h"
#include "app/online_session.h"
#include "app/options.h"
#include "app/runtime.h"
#include "engine/core/config_file.h"
#include "engine/input/input_system.h"
#include "match/game_manager.h"
#include "platform/device.h"
#include "platform/online_room.h"
#include "platform/resources.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

/// How long a created room waits for the other player, and how long a match may take.
constexpr auto kSeatWait = std::chrono::minutes(5);
constexpr auto kMatchWait = std::chrono::minutes(20);
/// How long a match decided here waits for the room's word before it ends anyway.
constexpr auto kVerdictWait = std::chrono::seconds(5);

/// The physics library's fixed step, as the engine runs it.
constexpr double kOnlineFrameStep = 0.02;

struct MatchStart {
    int seat = 0;
    unsigned long long seed = 0;
    /// Messages that came with the start, for the session once the board stands.
    std::vector<RoomEvent> early;
};

/// Game seconds a wall second may play: the room takes ten messages a second from a side, and
/// a shot with its settle report are two.
constexpr double kOnlineSpeedUp = 4;

/// True while `steps` game steps would run ahead of the allowed speed.
bool aheadOfClock(long long steps, Clock::time_point since) {
    const double wall = std::chrono::duration<double>(Clock::now() - since).count();
    return double(steps) * kOnlineFrameStep > wall * kOnlineSpeedUp;
}

void rest() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// Leaves by consent and waits, a bounded while, for the room to close: the network thread
/// then ends with its goodbye said, before the room and the process go.
void leaveRoom(OnlineRoom& room) {
    room.leave();
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        auto event = room.poll();
        if (event && event->kind == RoomEventKind::Closed) return;
        if (!event) rest();
    }
}

/// Takes the seat and waits for the other player; nullopt (with the reason told) when the match
/// cannot start.
std::optional<MatchStart> waitForStart(OnlineRoom& room, const OnlineOptions& options,
                                       FrameTimes& frames) {
    MatchStart start;
    bool started = false;
    const auto deadline = Clock::now() + kSeatWait;
    while (!started) {
        FrameSpan frame(frames);
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "tumbleshot online: nobody came to the room; leaving\n");
            leaveRoom(room);
            return std::nullopt;
        }
        auto event = room.poll();
        if (!event) {
            rest();
            continue;
        }
        switch (event->kind) {
            case RoomEventKind::SeatReserved:
                if (options.entry == RoomEntry::Create) {
                    std::printf("room: %s\n", room.roomId().c_str());
                    std::fflush(stdout);
                }
                break;
            case RoomEventKind::Error:
                std::fprintf(stderr, "tumbleshot online: the room refused (%d %s)\n", event->code,
                             event->text.c_str());
                break;
            case RoomEventKind::Closed:
                std::fprintf(stderr, "tumbleshot online: no room (%s)\n", event->text.c_str());
                return std::nullopt;
            case RoomEventKind::Message:
                if (event->type == "welcome") {
                    const OnlineValue* seat = event->body.find("seat");
                    start.seat = seat ? int(seat->integer()) : 0;
                } else if (event->type == "start") {
                    const OnlineValue* seed = event->body.find("seed");
                    start.seed = seed ? (unsigned long long)seed->integer() : 0;
                    started = true;
                } else {
                    start.early.push_back(std::move(*event));
                }
                break;
            default:
                break;
        }
    }
    if (start.seat != 1 && start.seat != 2) {
        std::fprintf(stderr, "tumbleshot online: the room gave no seat\n");
        leaveRoom(room);
        return std::nullopt;
    }
    return start;
}

void openRoom(OnlineRoom& room, const OnlineOptions& options) {
    OnlineValue join = OnlineValue::map({{"buildKey", onlineBuildKey()}, {"name", "Player"}});
    switch (options.entry) {
        case RoomEntry::Quick:
            room.joinOrCreate("match", join);
            break;
        case RoomEntry::Create:
            join.set("private", true);
            room.create("match", join);
            break;
        case RoomEntry::Join:
            room.joinById(options.code, join);
            break;
    }
}

/// The room's events of this frame; false once the room is gone.
bool takeRoomEvents(OnlineRoom& room, OnlineSession& session) {
    while (auto event = room.poll()) {
        if (event->kind == RoomEventKind::Message) session.onMessage(event->type, event->body);
        if (event->kind == RoomEventKind::Reconnecting)
            std::printf("online: connection lost (%s); coming back\n", event->text.c_str());
        if (event->kind == RoomEventKind::Closed) return false;
    }
    return true;
}

/// Plays the match to its end here or the room's verdict; the counts as this board shows them.
MatchResult playOnline(Runtime& runtime, OnlineRoom& room, OnlineSession& session,
                       const OnlineOptions& options, FrameTimes& frames) {
    MatchResult failed;
    InputSystem* input = InputSystem::current();
    if (!input) {
        failed.stuck = "no input system to play through";
        return failed;
    }
    std::optional<FingerPlayer> finger;
    if (options.autoplay) {
        finger.emplace(*input, session.seat(), options.seed);
        // It sees its turn a frame into the placement.
        finger->thinkFor(kOnlineSlideFrame - 1);
    }
    InterruptionTaps taps(*input);
    MatchWatch watch;
    const auto deadline = Clock::now() + kMatchWait;
    std::optional<Clock::time_point> decidedAt;
    bool roomOpen = true;
    long long steps = 0;
    const auto playStart = Clock::now();
    while (!session.verdict() && Clock::now() < deadline && !runtime.engine().quitRequested()) {
        FrameSpan frame(frames);
        if (roomOpen) roomOpen = takeRoomEvents(room, session);
        if (!roomOpen && !watch.finished()) break;
        if (watch.finished()) {
            if (!decidedAt) decidedAt = Clock::now();
            if (!roomOpen || Clock::now() - *decidedAt > kVerdictWait) break;
            rest();
            continue;
        }
        gameManager* match = gameManager::instance.get();
        if (match && !match->releaseGate) match->releaseGate = &session;
        if ((match && !session.mayStep(*match)) || aheadOfClock(steps, playStart)) {
            rest();
            continue;
        }
        if (match) session.beforeFrame(*match);
        if (!taps.beforeFrame() && finger) finger->beforeFrame();
        runtime.engine().step();
        ++steps;
        watch.afterFrame();
        if (match) session.afterFrame(*match, watch.result());
    }
    if (gameManager* match = gameManager::instance.get()) match->releaseGate = nullptr;
    MatchResult result = watch.result();
    if (!roomOpen && !watch.finished()) result.stuck = "the room closed before the match ended";
    return result;
}

/// The result line: this board's counts, the winner as the room named it when it decided.
int reportResult(MatchResult result, const OnlineSession& session) {
    if (const auto& verdict = session.verdict()) {
        if (verdict->reason != "won") {
            result.winner = verdict->winner;
            result.stuck = "the room ended the match: " + verdict->reason;
        } else if (verdict->winner != result.winner) {
            result.stuck =
                "the room names player " + std::to_string(verdict->winner) + " the winner";
        }
    }
    std::printf("result: %s; resyncs %d\n", describeResult(result).c_str(), session.resyncs());
    std::fflush(stdout);
    return result.winner != 0 ? 0 : 1;
}

}  // namespace

std::string onlineBuildKey() {
    return Application::version() + "/bullet-" + std::to_string(BT_BULLET_VERSION / 100) + "." +
           std::to_string(BT_BULLET_VERSION % 100) + "/glibc-" + gnu_get_libc_version();
}

int runOnlineCommand(const std::vector<std::string>& args) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string& a : rest)
        if (a == "--help" || a == "-h") {
            std::fputs(onlineUsageText(), stdout);
            return 0;
        }
    std::string error;
    auto options = parseOnlineOptions(rest, error);
    if (!options) {
        std::fprintf(stderr, "tumbleshot: %s\n%s", error.c_str(), onlineUsageText());
        return 2;
    }
    loadConfigFile(Resources::directory() / "config" / "default.json");
    FrameTimes frames = FrameTimes::fromEnvironment();
    OnlineRoom room(options->server);
    openRoom(room, *options);
    auto start = waitForStart(room, *options, frames);
    if (!start) return 1;
    std::printf("online: seat %d, board seed %llu\n", start->seat, start->seed);
    std::fflush(stdout);

    RuntimeOptions ro;
    ro.headless = options->headless;
    ro.seed = start->seed;
    ro.dataDir = options->dataDir;
    // No ads or remote record in the middle of a match two machines must play alike.
    ro.offline = true;
    ro.draw = !options->headless;
    // One physics step to a game step: the two machines reach a shot after different numbers of
    // frames, and a frame that ran a physics step here must run one there too.
    ro.frameStep = kOnlineFrameStep;
    auto runtime = std::make_unique<Runtime>(ro);
    if (!runtime->startScene("VsPlayer")) {
        std::fprintf(stderr, "tumbleshot online: the match scene is not in the build\n");
        leaveRoom(room);
        return 1;
    }
    OnlineSession session(room, start->seat);
    for (const RoomEvent& event : start->early) session.onMessage(event.type, event.body);
    MatchResult result = playOnline(*runtime, room, session, *options, frames);
    leaveRoom(room);
    return reportResult(result, session);
}

}  // namespace ts
