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
#include "app/online_play_service.h"
#include "app/online_session.h"
#include "app/options.h"
#include "app/replay_watch.h"
#include "app/runtime.h"
#include "engine/core/config_file.h"
#include "engine/input/input_system.h"
#include "engine/replay/build_id.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "platform/device.h"
#include "platform/online_room.h"
#include "platform/resources.h"
#include "platform/store.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

/// How long a created room waits for the other player, and how long a match may take.
constexpr auto kSeatWait = std::chrono::minutes(5);
constexpr auto kMatchWait = std::chrono::minutes(20);
/// How long a match decided here waits for the room's word before it ends anyway.
constexpr auto kVerdictWait = std::chrono::seconds(5);

void rest() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void sayLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

OnlineEntry entryOf(RoomEntry entry) {
    switch (entry) {
        case RoomEntry::Create:
            return OnlineEntry::Create;
        case RoomEntry::Join:
            return OnlineEntry::Join;
        case RoomEntry::Quick:
            break;
    }
    return OnlineEntry::Quick;
}

/// Takes the seat and waits for the other player; false (with the reason told) when the match
/// cannot start. The room's code is printed as soon as the room exists.
bool waitForStart(OnlinePlayService& online, const OnlineOptions& options, FrameTimes& frames) {
    const auto deadline = Clock::now() + kSeatWait;
    bool codeTold = false;
    while (true) {
        FrameSpan frame(frames);
        online.poll();
        const OnlineStage stage = online.stage();
        if (!codeTold && !online.roomCode().empty()) {
            if (options.entry == RoomEntry::Create) sayLine("room: " + online.roomCode());
            codeTold = true;
        }
        if (stage == OnlineStage::Playing) return true;
        if (stage == OnlineStage::Failed || stage == OnlineStage::Ended) {
            std::fprintf(stderr, "tumbleshot online: %s\n", online.reason().c_str());
            return false;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "tumbleshot online: nobody came to the room; leaving\n");
            return false;
        }
        rest();
    }
}

/// Plays the match to its end here or the room's verdict; the counts as this board shows them.
MatchResult playOnline(Runtime& runtime, OnlinePlayService& online, const OnlineOptions& options,
                       FrameTimes& frames) {
    MatchResult failed;
    InputSystem* input = InputSystem::current();
    if (!input) {
        failed.stuck = "no input system to play through";
        return failed;
    }
    OnlineMatch& match = *online.match();
    std::optional<FingerPlayer> finger;
    if (options.autoplay) {
        finger.emplace(*input, match.session().seat(), options.seed);
        // It sees its turn a frame into the placement.
        finger->thinkFor(kOnlineSlideFrame - 1);
    }
    InterruptionTaps taps(*input);
    const auto deadline = Clock::now() + kMatchWait;
    std::optional<Clock::time_point> decidedAt;
    while (!match.session().verdict() && Clock::now() < deadline &&
           !runtime.engine().quitRequested()) {
        FrameSpan frame(frames);
        if (!match.roomOpen() && !match.result().over) break;
        if (match.result().over) {
            if (!decidedAt) decidedAt = Clock::now();
            if (!match.roomOpen() || Clock::now() - *decidedAt > kVerdictWait) break;
            match.takeRoomEvents();
            rest();
            continue;
        }
        // A frame the board must wait in still runs, its game time held, as in a window.
        const bool held = match.holding();
        if (!taps.beforeFrame() && finger && !held) finger->beforeFrame();
        runtime.engine().step();
        if (held) rest();
    }
    MatchResult result = match.result();
    if (!match.roomOpen() && !result.over) result.stuck = "the room closed before the match ended";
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
    // The linker's build id: two builds of one version may still compute the physics apart.
    return Application::version() + "+" + buildId() + "/bullet-" +
           std::to_string(BT_BULLET_VERSION / 100) + "." + std::to_string(BT_BULLET_VERSION % 100) +
           "/glibc-" + gnu_get_libc_version();
}

int runOnlineCommand(const std::vector<std::string>& args) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string& a : rest)
        if (a == "--help" || a == "-h") {
            std::fputs(onlineUsageText(), stdout);
            return 0;
        } else if (a == "--build-key") {
            // For scripted clients that must meet this build in a room; the version is configured.
            loadConfigFile(Resources::directory() / "config" / "default.json");
            std::printf("%s\n", onlineBuildKey().c_str());
            return 0;
        }
    std::string error;
    auto options = parseOnlineOptions(rest, error);
    if (!options) {
        std::fprintf(stderr, "tumbleshot: %s\n%s", error.c_str(), onlineUsageText());
        return 2;
    }
    loadConfigFile(Resources::directory() / "config" / "default.json");

    RuntimeOptions ro;
    ro.headless = options->headless;
    ro.dataDir = options->dataDir;
    // No ads or remote record in the middle of a match two machines must play alike.
    ro.offline = true;
    ro.draw = !options->headless;
    ro.frameStep = kOnlineFrameStep;
    auto runtime = std::make_unique<Runtime>(ro);
    // Recorded like any other match, as the game in a window records it: the match then draws
    // its chance the same way on a machine whose player came in through the home screen.
    MatchReplays replays(runtime->dataDirectory());
    runtime->engine().addSystem(replays);
    OnlinePlayService online(runtime->engine(), options->server, sayLine, false);
    online.enter(entryOf(options->entry), options->code,
                 {Prefs::getString(ResourceManager::PlayerName),
                  Prefs::getInt(ResourceManager::CurrentSelectedPlayer)});
    FrameTimes frames = FrameTimes::fromEnvironment();
    if (!waitForStart(online, *options, frames)) return 1;
    OnlineMatch* match = online.match();
    if (!match) {
        std::fprintf(stderr, "tumbleshot online: %s\n", online.reason().c_str());
        return 1;
    }
    sayLine("online: seat " + std::to_string(match->session().seat()) + ", board seed " +
            std::to_string(online.start().seed));
    runtime->engine().finishSceneLoadNow();
    MatchResult result = playOnline(*runtime, online, *options, frames);
    const int status = reportResult(result, match->session());
    return status;
}

}  // namespace ts
