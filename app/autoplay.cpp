/*
 * Plays one match frame by frame and sums it up in a MatchResult. playMatch first checks the scene
 * and the input system, then makes a FingerPlayer for each seat no computer holds, and a recorder
 * if it loaded the scene itself. Each pass of its loop lets taps, fingers and the computer seat
 * act, steps the engine once, and then lets the MatchWatch look at the frame. The watch's shot
 * count doubles as the sign of progress that the stall limit is measured by. After the loop the
 * counts of watch, fingers and taps are merged and, if asked for, written with the replay.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/computer_seat.h"
#include "app/finger_player.h"
#include "app/interruption_taps.h"
#include "app/options.h"
#include "app/replay_setup.h"
#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/input/input_system.h"
#include "engine/replay/replay_recorder.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ts {
namespace {

// Describes the state at the moment of giving up; clauses after the first line are added only
// where they apply. The labels differ from the members printed: isRelease shows
// settleCheckRunning, isGameStop shows inPlay and isSliderStart shows placing.
std::string stallReason(double seconds) {
    const gameManager* gm = gameManager::instance.get();
    char line[256];
    std::snprintf(line, sizeof line, "stuck at frame %lld: no shot for %.0f s, isRelease %s",
                  (long long)Time::frameCount(), seconds,
                  gm && gm->settleCheckRunning ? "true" : "false");
    std::string reason = line;
    if (!gm) return reason + ", no match controller";
    reason += std::string(", isGameStop ") + (gm->inPlay ? "true" : "false") + ", isSliderStart " +
              (gm->placing ? "true" : "false") + ", turn of player " + (gm->player ? "1" : "2");
    // The stall is timed on the unscaled clock, so a game held at time scale 0 still runs into the
    // limit.
    if (Time::timeScale() == 0) reason += ", time scale 0";
    if (AdNetwork::instance().fullScreenAdShowing()) reason += ", a full-screen ad is up";
    // Only the returned bool matters here; the point is an output the call requires.
    Vec2 unused;
    if (InterruptionTaps::idleContinuePoint(unused)) reason += ", the idle panel is up";
    return reason;
}

// Fouls and game seconds have no key of their own: they reach the replay only inside the text of
// "line".
nlohmann::json outcomeOf(const MatchResult& r) {
    return {{"winner", r.winner}, {"count1", r.count1},       {"count2", r.count2},
            {"shots", r.shots},   {"missed", r.missedShots},  {"idle", r.idleTaps},
            {"stuck", r.stuck},   {"line", describeResult(r)}};
}

}  // namespace

std::optional<Player1> player1Named(const std::string& name) {
    if (name == "planner") return Player1::Planner;
    if (name == "computer") return Player1::Computer;
    return std::nullopt;
}

MatchResult playMatch(Runtime& runtime, const AutoplayOptions& options,
                      const MatchWatch::ShotListener& onShot) {
    MatchResult failed;
    // The scene name must match even when nothing is loaded, because it also decides below whether
    // player 2 needs a finger.
    if (!options.loadScene && SceneManager::activeSceneName() != options.scene) {
        failed.stuck = "the screen shows \"" + SceneManager::activeSceneName() + "\", not \"" +
                       options.scene + "\"";
        return failed;
    }
    if (options.loadScene && !runtime.startScene(options.scene)) {
        failed.stuck = "scene \"" + options.scene + "\" is not in the build";
        return failed;
    }
    InputSystem* input = InputSystem::current();
    if (!input) {
        failed.stuck = "no input system to play through";
        return failed;
    }
    std::vector<std::unique_ptr<FingerPlayer>> fingers;
    std::unique_ptr<ComputerSeat> seat;
    // With Player1::Computer in the computer scene neither branch applies, so the list stays empty
    // and the match runs without fingers.
    if (options.player1 == Player1::Planner)
        fingers.push_back(std::make_unique<FingerPlayer>(*input, 1, options.seed));
    if (options.scene != scenes::vsComputer)
        fingers.push_back(std::make_unique<FingerPlayer>(*input, 2, options.seed));

    // A match reached from elsewhere began before anyone recorded it.
    std::optional<ReplayRecorder> recorder;
    if (options.loadScene) {
        ReplayFile start =
            replayFileFor(options.scene, options.seed, runtime.engine().options().frameStep);
        // Noted before recording starts, so the file's own start data tells that seat 1 was not
        // played by a finger.
        if (options.player1 == Player1::Computer) start.game["player1"] = "computer";
        recorder.emplace(std::move(start));
    }
    SlidersSetFromCode sliders;

    MatchWatch watch(onShot);
    InterruptionTaps taps(*input);
    // Both time limits count from here, after the scene has been started.
    double start = Time::unscaledTime();
    double lastProgress = start;
    int shotsSeen = 0;
    // Running out of maxSeconds or a quit request leaves the loop without marking the match stuck.
    while (!watch.finished() && Time::unscaledTime() - start < options.maxSeconds &&
           !runtime.engine().quitRequested()) {
        // look() runs before the taps and fingers act and noteMoves() after them, so whatever they
        // do to a slider this frame falls between the two calls.
        sliders.look();
        // When the taps report true the fingers sit this frame out, as both work the same
        // InputSystem.
        if (!taps.beforeFrame())
            for (auto& f : fingers) f->beforeFrame();
        if (recorder) sliders.noteMoves(*recorder);
        if (options.player1 == Player1::Computer && !seat && gameManager::instance) {
            // The match controller registers itself in the scene's first frame.
            std::string refused;
            // Tried once, in the first pass that finds a match controller: success keeps the seat
            // for the whole match, a refusal ends it before the next step.
            seat = ComputerSeat::forPlayer1(refused);
            if (!seat) {
                watch.markStuck(refused);
                break;
            }
        }
        if (seat) seat->beforeFrame();
        runtime.engine().step();
        watch.afterFrame();
        double now = Time::unscaledTime();
        // Only a changed shot count restarts the stall clock. With stallSeconds at 60 and the last
        // shot seen at 100 s, the first frame later than 160 s gives up.
        if (watch.result().shots != shotsSeen) {
            shotsSeen = watch.result().shots;
            lastProgress = now;
        } else if (now - lastProgress > options.stallSeconds) {
            watch.markStuck(stallReason(now - lastProgress));
            break;
        }
    }
    MatchResult result = watch.result();
    for (auto& f : fingers) result.missedShots += f->shotsMissed();
    result.idleTaps = taps.idleTaps();
    if (recorder) {
        ReplayFile file = recorder->finish();
        file.outcome = outcomeOf(result);
        // A match cut off by time or quit has no stuck text, so an unset `over` has to count as
        // trouble too.
        bool troubled = !result.over || !result.stuck.empty();
        if (options.replayDir && (troubled || !options.replayOnlyTroubled))
            result.replayFile = writeReplayFile(file, *options.replayDir).string();
    }
    return result;
}

// For winner 0 with counts 4 and 7 the line begins "no winner 4/9 - 7/9 after"; 412.34 seconds
// print as 412.3. Releases without a shot and idle taps are mentioned only when there were some.
std::string describeResult(const MatchResult& r) {
    std::string who = r.winner == 0 ? "no winner" : "player " + std::to_string(r.winner) + " wins";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    std::string line =
        who + " " + std::to_string(r.count1) + "/9 - " + std::to_string(r.count2) + "/9 after " +
        counted(r.shots, "shot") + " (" + counted(r.fouls, "foul") +
        (r.missedShots ? ", " + counted(r.missedShots, "release") + " took no shot" : "") +
        (r.idleTaps ? ", idle panel continued " + counted(r.idleTaps, "time") : "") + ") in " +
        seconds + " s of game time";
    // Checked for finished matches only, since one that was broken off may still have marbles in
    // play.
    if (r.over && r.marblesAccounted != kMarblesInPlay)
        line += "; " + std::to_string(r.marblesAccounted) + " of " +
                std::to_string(kMarblesInPlay) + " marbles accounted for";
    if (!r.stuck.empty()) line += "; " + r.stuck;
    return line;
}

}  // namespace ts
