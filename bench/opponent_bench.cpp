// The computer opponent's planning cost on the shipped "VsComputer" scene, built by the game's
// own builders (board, holes, cushions, rims, markers, eighteen racked marbles and the whole
// match UI that world scans walk through): one sliding frame (pick a target, probe, move,
// schedule the fallback check), one probe alone, and one autoplay plan for player 1.

#include <benchmark/benchmark.h>

#include "app/runtime.h"
#include "assets/scenes/match_geometry.h"
#include "match/game_manager.h"
#include "opponent/autoplay_planner.h"
#include "opponent/robot_player.h"
#include "opponent/shot_planner.h"
#include "platform/log.h"

namespace ts {
namespace {

namespace g = match_geometry;

RuntimeOptions quietGame() {
    RuntimeOptions o;
    o.memoryStore = true;
    o.draw = false;
    o.offline = true;
    o.frameStep = 0.02;
    return o;
}

/// The match against the computer a few frames in: player 1 to move, the rack laid out.
struct Match {
    Runtime runtime{quietGame()};
    gameManager* controller = nullptr;
    RobotPlayer* robot = nullptr;
    GameObject* playerOneHolder = nullptr;

    Match() {
        Log::setEcho(false);
        if (!runtime.startScene("VsComputer")) return;
        runtime.engine().runFrames(5);
        controller = gameManager::instance.get();
        if (!controller) return;
        playerOneHolder = controller->striker1.get();
        if (GameObject* computer = controller->striker2.get())
            robot = computer->getComponent<RobotPlayer>();
    }
    bool ready(benchmark::State& state) const {
        if (controller && robot && playerOneHolder) return true;
        state.SkipWithError("the VsComputer scene has no match controller with both holders");
        return false;
    }
};

void BM_RobotSlidingFrame(benchmark::State& state) {
    Match match;
    if (!match.ready(state)) return;
    RobotPlayer& robot = *match.robot;
    long frames = 0;
    for (auto _ : state) {
        robot.isstop = false;  // every frame a sliding frame, as while no probe succeeds
        robot.update();
        if (++frames % 300 == 0) {  // one sweep's worth of pending fallback checks
            state.PauseTiming();
            robot.stopAllRoutines();
            state.ResumeTiming();
        }
    }
    state.SetLabel("pick + probe + move + fallback check, 18 marbles");
}
BENCHMARK(BM_RobotSlidingFrame)->Unit(benchmark::kMicrosecond);

void BM_ProbeOnly(benchmark::State& state) {
    Match match;
    if (!match.ready(state)) return;
    Vec3 from{0.2f, g::baseLine, g::holderDepth};
    for (auto _ : state) benchmark::DoNotOptimize(ShotPlanner::probe(from, {-0.25f, -1}, 2));
}
BENCHMARK(BM_ProbeOnly)->Unit(benchmark::kMicrosecond);

void BM_AutoplayPlan(benchmark::State& state) {
    Match match;
    if (!match.ready(state)) return;
    int holeShots = 0;
    for (auto _ : state) holeShots += AutoplayPlanner::plan(*match.playerOneHolder).reachesHole;
    state.SetLabel(holeShots > 0 ? "found a hole shot" : "no hole shot: nearest-marble fallback");
}
BENCHMARK(BM_AutoplayPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
