/*
 * Plays a recorded match back in a fresh game and tells whether it went the same way.
 * runReplayCommand reads the file, refuses one this build cannot play, starts a Runtime with the
 * recorded seed and frame step, and compares the result with the recorded outcome. playReplay does
 * the run itself: it restores settings, scene and match state in that order, then steps the engine
 * while a ReplayPlayer follows the recording.
 */
#include "app/replay_run.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/autoplay.h"
#include "app/computer_seat.h"
#include "app/replay_setup.h"
#include "app/runtime.h"
#include "engine/core/engine.h"
#include "engine/replay/build_id.h"
#include "engine/replay/replay_json.h"
#include "engine/replay/replay_player.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/ads_manager.h"

namespace ts {

// Gives the first reason found, or an empty string when the file can be played. The scene test
// asks SceneManager, so it is of use only once the scenes are registered.
std::string replayRefusal(const ReplayFile& file) {
    if (file.build != buildId())
        return "the replay was recorded by another build (" + file.build + "; this is " +
               buildId() + ")";
    if (const std::string bad = replaySettingsProblem(file); !bad.empty())
        return "the replay's setting " + bad + " is out of range";
    const std::string scene = replayScene(file);
    if (scene.empty() || !SceneManager::isRegistered(scene))
        return "the replay's scene \"" + scene + "\" is not in this build";
    return {};
}

// Seed and frame step come from the recording, so the playback starts from the same random seed
// and advances time by the same step as the match did.
RuntimeOptions replayRuntimeOptions(const ReplayFile& file, bool headless) {
    RuntimeOptions ro;
    ro.headless = headless;
    ro.memoryStore = true;  // a playback never touches the player's store
    ro.draw = !headless;
    ro.offline = true;  // the recorded network state is put in place of the system's
    ro.frameStep = file.frameStep;
    ro.seed = file.seed;
    return ro;
}

ReplayOutcome playReplay(Runtime& runtime, const ReplayFile& file) {
    ReplayOutcome out;
    applyReplaySettings(file);
    if (!runtime.startScene(replayScene(file))) {
        // A scene that will not start is reported as a divergence at frame 0, so the caller needs
        // no separate error path.
        out.divergedAt = 0;
        out.divergence = "scene \"" + replayScene(file) + "\" is not in the build";
        return out;
    }
    applyReplayMatchState(file);
    // A match recorded with no ad manager (the online run mode starts at the match) had no idle
    // watch to freeze it either.
    if (!file.game.contains("idleSeconds") && AdsManager::instance)
        destroy(&AdsManager::instance->gameObject());
    ReplayPlayer player(file, replayHooks());
    RecordedGameActions actions(&player);
    runtime.engine().addSystem(actions);
    // The engine outlives this function but `actions` does not, so it has to be unplugged on every
    // way out, exceptions included. Being declared after `actions`, the guard is destroyed before
    // it.
    struct Unplug {
        Engine& engine;
        EngineSystem& system;
        ~Unplug() { engine.removeSystem(system); }
    } unplug{runtime.engine(), actions};
    MatchWatch watch;
    // A window shows the match at the pace it was played.
    const bool paced = !runtime.headless();
    auto next = std::chrono::steady_clock::now();
    // The autoplayer may have seated the computer for player 1: it is seated here as there.
    const bool computerSeat = replay_json::member<std::string>(file.game, "player1") == "computer";
    std::unique_ptr<ComputerSeat> seat;
    // Ends when the recording is used up, when the player halts, or when the game is asked to
    // quit.
    while (!player.finished() && !player.halted() && !runtime.engine().quitRequested()) {
        if (computerSeat && !seat && gameManager::instance) {
            std::string refused;
            seat = ComputerSeat::forPlayer1(refused);
            if (!seat) Log::warning("replay: the computer cannot take player 1's seat: " + refused);
        }
        // Runs ahead of step(), so what the seat does falls within the frame about to run.
        if (seat) seat->beforeFrame();
        const double before = Time::unscaledTime();
        runtime.engine().step();
        watch.afterFrame();
        if (paced) {
            // The deadline grows by the game time the step took, about 16.7 ms at 60 frames a
            // second. Since it is a running deadline and not a fixed sleep, a slow frame is made
            // up for by shorter waits afterwards.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(Time::unscaledTime() - before));
            std::this_thread::sleep_until(next);
        }
    }
    out.result = watch.result();
    out.frames = player.frame();
    const nlohmann::json& o = file.outcome;
    // These three are copied from the recorded outcome, not observed in the playback, so they
    // cannot reveal a difference. Absent ones become 0 or empty text.
    out.result.missedShots = replay_json::member<int>(o, "missed").value_or(0);
    out.result.idleTaps = replay_json::member<int>(o, "idle").value_or(0);
    out.result.stuck = replay_json::member<std::string>(o, "stuck").value_or("");
    out.divergedAt = player.divergedAt();
    out.divergence = player.divergence();
    return out;
}

// Returns 0 when the playback matches the recording, 1 when it diverges or ends otherwise, and 2
// when the file is refused.
int runReplayCommand(const std::string& path, bool headless) {
    std::string refused;
    std::optional<ReplayFile> file = readReplayFile(path, refused);
    // Also tested in replayRefusal, but here it turns away another build's file before a Runtime
    // is started for it.
    if (file && file->build != buildId())
        refused = "the replay was recorded by another build (" + file->build + "; this is " +
                  buildId() + ")";
    auto refuse = [&] {
        std::fprintf(stderr, "tumbleshot: cannot replay %s: %s\n", path.c_str(), refused.c_str());
        return 2;
    };
    // This is the only guard before *file is used, so it relies on readReplayFile giving a reason
    // whenever it returns no file.
    if (!refused.empty()) return refuse();
    Runtime runtime(replayRuntimeOptions(*file, headless));
    refused = replayRefusal(*file);  // the scenes are known once a game runs
    if (!refused.empty()) return refuse();
    // Taken after the Runtime is built, so the reported wall time covers loading the scene and
    // playing, not starting up.
    auto start = std::chrono::steady_clock::now();
    std::printf("tumbleshot replay: %s, %s, %d frames\n", path.c_str(), replayScene(*file).c_str(),
                file->frames);
    ReplayOutcome out = playReplay(runtime, *file);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string line = describeResult(out.result);
    std::printf("result: %s; replayed %d frames in %.1f s of wall time\n", line.c_str(), out.frames,
                wall);
    if (out.divergedAt) {
        std::printf("diverged at frame %d: %s\n", *out.divergedAt, out.divergence.c_str());
        return 1;
    }
    // The autoplayer writes its whole result line; a match played on screen, its counts.
    using replay_json::member;
    const nlohmann::json& o = file->outcome;
    // A recorded "line" must match the whole result text; otherwise both counts must agree. A
    // count the file lacks is an empty optional, which equals no number, so it also reads as a
    // different ending.
    const bool same = o.contains("line") ? member<std::string>(o, "line") == line
                                         : member<int>(o, "count1") == out.result.count1 &&
                                               member<int>(o, "count2") == out.result.count2;
    if (!same) {
        std::printf("the recording ended otherwise: %s\n", o.dump().c_str());
        return 1;
    }
    return 0;
}

}  // namespace ts
