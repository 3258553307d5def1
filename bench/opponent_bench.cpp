// The computer opponent's planning cost on the real match board (holes, cushions, rims, markers,
// eighteen racked marbles): one sliding frame (pick a target, probe, move, schedule the fallback
// check), one probe alone, and one autoplay plan for player 1.

#include <benchmark/benchmark.h>

#include "assets/scenes/board_builder.h"
#include "assets/scenes/marble_builder.h"
#include "assets/scenes/match_geometry.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "match/player.h"
#include "opponent/autoplay_planner.h"
#include "opponent/robot_player.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace ts {
namespace {

namespace g = match_geometry;

GameObject& benchHolder(const char* name, float y) {
    GameObject& h = GameObject::create(name);
    h.transform().setPosition({0, y, g::holderDepth});
    h.transform().setEulerAngles({90, 0, 0});
    GameObject::create("Marker", &h).addComponent<SpriteRenderer>();
    GameObject& body = GameObject::create("Striker", &h);
    body.setTag("Player");
    body.addComponent<Rigidbody>().setMass(0.02f);
    body.addComponent<SphereCollider>(g::strikerRadius).setIsTrigger(true);
    body.addComponent<player>();
    GameObject::create("Red", &body);
    GameObject& aim = GameObject::create("Aim", &body);
    for (const char* part : {"PointA", "PointB", "Arrow", "Circle"})
        GameObject::create(part, &aim).addComponent<SpriteRenderer>();
    return h;
}

/// A "VsComputer" board with the computer's holder on its base line and player 1's, inactive,
/// on the other; the match controller only carries flags.
struct Board {
    Engine engine;
    PhysicsSystem physics;
    gameManager* match = nullptr;
    RobotPlayer* robot = nullptr;
    GameObject* playerOneHolder = nullptr;

    Board() {
        Log::setEcho(false);
        engine.addSystem(physics);
        registerMarbleTemplates();
        SceneManager::registerScene("VsComputer", 2, [this] {
            buildBoard(Resources::loadTemplate("PocketedMarble1"),
                       Resources::loadTemplate("PocketedMarble2"));
            buildMarbleContainer();
            GameObject::create("Rack").addComponent<HexagonTileGenerator>();
            GameObject& controller = GameObject::create("GameManager");
            controller.setActive(false);
            match = &controller.addComponent<gameManager>();
            playerOneHolder = &benchHolder("Striker1", -g::baseLine);
            playerOneHolder->setActive(false);
            GameObject& computer = benchHolder("Striker2", g::baseLine);
            robot = &computer.addComponent<RobotPlayer>();
            match->striker1 = playerOneHolder;
            match->striker2 = &computer;
        });
        SceneManager::loadScene("VsComputer");
        engine.runFrames(2);  // the rack is laid out
        gameManager::instance = match;
        match->isGameStop = true;
    }
    ~Board() { engine.clearWorld(); }
};

void BM_RobotSlidingFrame(benchmark::State& state) {
    Board board;
    RobotPlayer& robot = *board.robot;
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
    Board board;
    Vec3 from{0.2f, g::baseLine, g::holderDepth};
    for (auto _ : state) benchmark::DoNotOptimize(ShotPlanner::probe(from, {-0.25f, -1}, 2));
}
BENCHMARK(BM_ProbeOnly)->Unit(benchmark::kMicrosecond);

void BM_AutoplayPlan(benchmark::State& state) {
    Board board;
    board.robot->gameObject().setActive(false);
    board.playerOneHolder->setActive(true);
    board.engine.runFrames(1);
    int holeShots = 0;
    for (auto _ : state) holeShots += AutoplayPlanner::plan(*board.playerOneHolder).reachesHole;
    state.SetLabel(holeShots > 0 ? "found a hole shot" : "no hole shot: nearest-marble fallback");
}
BENCHMARK(BM_AutoplayPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
