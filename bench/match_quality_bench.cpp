// Play quality of the real match board, measured on the "VsComputer" scene with shots given
// through the touch path (press on the striker, pull, release):
// - how long full-power and firmer shots take to cross the board;
// - how long a break takes until the match sees the board at rest;
// - over many random shots (base-line place, direction and pull at every power) how many
//   bodies leave the board's volume other than into a hole's cup (or get a state that is not
//   finite), how many rest inside another, and how many the watch had to leave out;
// - the CPU time of one whole match frame (update, physics, drawing) at the default screen.
// Times are of simulated play unless a counter says CPU.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "assets/scenes/match_geometry.h"
#include "assets/scenes/vs_computer_scene.h"
#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace g = match_geometry;

constexpr double kFrame = 1.0 / 60.0;
/// The far cushion's face, less the striker's radius: where a straight shot has crossed.
constexpr float kFarSide = g::boardHalf - g::strikerRadius - 0.01f;
/// How far bodies at rest may sink into each other before it counts.
constexpr float kTolerance = 0.005f;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

float planeDistance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

Vec2 unit(Vec2 v) {
    return v * (1.0f / v.length());
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::size_t(std::clamp(q, 0.0, 1.0) * double(v.size() - 1) + 0.5)];
}

/// A headless engine running the real "VsComputer" scene; drawing only when asked.
class Stage {
  public:
    explicit Stage(bool draw) : draw_(draw) {
        Log::setEcho(false);
        installStore(nullptr);
        Prefs::setString("SFX", "OFF");
        Prefs::setString("vibrate", "OFF");
        input_.setScreenSize({float(Screen::width()), float(Screen::height())});
        ui_.setScreenSize({float(Screen::width()), float(Screen::height())});
        engine_.addSystem(physics_);
        engine_.addSystem(input_);
        engine_.addSystem(ui_);
        if (draw_) {
            render_ = std::make_unique<RenderSystem>();
            engine_.addSystem(*render_);
            overlay_ = render_->addOverlay([this](Painter& p) { ui_.draw(p); });
        }
        registerVsComputerScene(2);
    }
    ~Stage() {
        engine_.clearWorld();
        if (render_) {
            render_->removeOverlay(overlay_);
            engine_.removeSystem(*render_);
        }
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui_, &input_, &physics_})
            engine_.removeSystem(*s);
        installStore(nullptr);
    }

    /// A fresh match, run until player 1 may shoot.
    gameManager& freshMatch() {
        SceneManager::loadScene("VsComputer");
        engine_.step();
        engine_.runSeconds(0.3);
        return *gameManager::instance;
    }
    /// Puts player 1's striker at `x` on its base line with the slider, as a finger would.
    void placeStriker(float x) {
        gameManager::instance->player1Slider->setValue(x);
        engine_.step();
    }
    /// Presses on player 1's striker, pulls by `pull` (world units) and lets go.
    void pullAndRelease(Vec2 pull) {
        const Vec3 from = gameManager::instance->striker1->child(1)->transform().position();
        const Vec3 to = from + Vec3{pull.x, pull.y, 0};
        inject_.pointerDown(screenOf(from));
        engine_.step();
        inject_.pointerMove(screenOf(to));
        engine_.step();
        engine_.step();
        inject_.pointerUp(screenOf(to));
        engine_.step();
    }
    /// The longest pull that stays on screen, from the striker along `direction` (unit).
    static float longestPull(Vec3 from, Vec2 direction) {
        const Vec3 corner = Camera::main()->screenToWorld({4, 4}, 10);  // top-left, a few pixels in
        const float halfW = std::abs(corner.x), halfH = std::abs(corner.y);
        float t = 1e9f;
        if (direction.x > 1e-6f) t = std::min(t, (halfW - from.x) / direction.x);
        if (direction.x < -1e-6f) t = std::min(t, (-halfW - from.x) / direction.x);
        if (direction.y > 1e-6f) t = std::min(t, (halfH - from.y) / direction.y);
        if (direction.y < -1e-6f) t = std::min(t, (-halfH - from.y) / direction.y);
        return t;
    }
    static Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }
    Engine& engine() { return engine_; }
    Rigidbody& striker() {
        return *gameManager::instance->striker1->child(1)->getComponent<Rigidbody>();
    }

  private:
    bool draw_;
    Engine engine_;
    PhysicsSystem physics_;
    InputSystem input_;
    UiSystem ui_{&input_};
    std::unique_ptr<RenderSystem> render_;
    InputInjector inject_{input_};
    int overlay_ = 0;
};

/// Watches every body of one shot until the board is at rest. On the board: leaving it other
/// than through a hole, and at rest resting inside another. Once over a hole and sinking, the
/// body is watched on: it must stay in that hole's cup (within the hole's radius, above the
/// catch floor). A position or velocity that is not finite is an escape wherever it happens.
/// Left out, and counted: bodies that go away while watched (a credited marble is destroyed a
/// second after its pocket), and the side not to move's striker, which is out of the world.
class ShotWatch {
  public:
    int escapes = 0;
    int escapesFromHoles = 0;
    int nonFinite = 0;
    int overlaps = 0;
    /// Bodies destroyed while watched (sunk, then credited).
    int leftOut = 0;
    /// The deepest a body sank into a cushion, and into the floor of a hole's cup (world units).
    float deepest = 0;
    float floorSink = 0;

    /// Once a frame.
    void frame() {
        std::erase_if(sunk_, [&](const Sunk& s) {
            if (s.body) return false;
            ++leftOut;
            return true;
        });
        for (Rigidbody* rb : GameObject::findObjectsOfType<Rigidbody>()) {
            GameObject* o = &rb->gameObject();
            if (escaped(*o)) continue;
            const Vec3 p = o->transform().position(), v = rb->velocity();
            if (!finite(p) || !finite(v)) {
                ++nonFinite;
                escape(*o, *rb, "non-finite");
                continue;
            }
            const float r = radiusOf(*o);
            if (const Sunk* s = sunkOf(*o)) {
                // Pressed into the floor is still in the cup; through it is not.
                floorSink = std::max(floorSink, p.z - (kCupFloor - r));
                const bool inCup = planeDistance({p.x, p.y}, g::holeCentres[s->hole]) <
                                       g::holeRadius + kTolerance &&
                                   p.z < kCupFloor;
                if (!inCup) {
                    ++escapesFromHoles;
                    escape(*o, *rb, "out of its hole");
                }
                continue;
            }
            const int hole = nearestHole(p);
            const bool overHole = planeDistance({p.x, p.y}, g::holeCentres[hole]) < g::holeRadius;
            const float restDepth = g::surfaceDepth - r;
            if (overHole && p.z > restDepth + 0.02f) {
                sunk_.push_back({Ref<GameObject>(o), hole});
                continue;
            }
            // How far the body sinks into a cushion; past the cushion's face it has left the board.
            const float sink = std::max(std::abs(p.x), std::abs(p.y)) - (g::boardHalf - r);
            if (!overHole && sink > 0) deepest = std::max(deepest, sink);
            const bool outside = sink > r;
            const bool belowSurface = p.z > restDepth + 0.02f;
            const bool jumped = p.z < restDepth - 0.1f;
            if (!overHole && (outside || belowSurface || jumped))
                escape(*o, *rb, outside ? "outside" : belowSurface ? "below" : "jumped");
        }
    }
    /// Once, when the board is at rest.
    void atRest() {
        std::vector<GameObject*> onBoard;
        for (Rigidbody* rb : GameObject::findObjectsOfType<Rigidbody>())
            if (!sunkOf(rb->gameObject()) && !escaped(rb->gameObject()))
                onBoard.push_back(&rb->gameObject());
        for (std::size_t i = 0; i < onBoard.size(); ++i)
            for (std::size_t j = i + 1; j < onBoard.size(); ++j) {
                const Vec3 a = onBoard[i]->transform().position(),
                           b = onBoard[j]->transform().position();
                const float touch = radiusOf(*onBoard[i]) + radiusOf(*onBoard[j]);
                if (planeDistance({a.x, a.y}, {b.x, b.y}) < touch - kTolerance &&
                    std::abs(a.z - b.z) < touch)
                    ++overlaps;
            }
    }

  private:
    struct Sunk {
        Ref<GameObject> body;
        int hole;
    };
    /// The top of the catch floor under the holes: the bottom of every hole's cup.
    static constexpr float kCupFloor = g::surfaceDepth + 0.6f;

    static bool finite(Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static float radiusOf(const GameObject& o) {
        return o.compareTag("Player") ? g::strikerRadius : g::marbleRadius;
    }
    static int nearestHole(Vec3 p) {
        int best = 0;
        for (int k = 1; k < 4; ++k)
            if (planeDistance({p.x, p.y}, g::holeCentres[k]) <
                planeDistance({p.x, p.y}, g::holeCentres[best]))
                best = k;
        return best;
    }
    const Sunk* sunkOf(const GameObject& o) const {
        for (const Sunk& s : sunk_)
            if (s.body == &o) return &s;
        return nullptr;
    }
    bool escaped(const GameObject& o) const {
        return std::find(escaped_.begin(), escaped_.end(), &o) != escaped_.end();
    }
    void escape(GameObject& o, Rigidbody& rb, const char* how) {
        escaped_.push_back(Ref<GameObject>(&o));
        ++escapes;
        if (std::getenv("TS_QUALITY_VERBOSE")) {
            const Vec3 p = o.transform().position(), v = rb.velocity();
            std::fprintf(stderr, "escape %s at (%.3f, %.3f, %.3f) v=(%.2f, %.2f, %.2f) %s\n",
                         o.tag().c_str(), p.x, p.y, p.z, v.x, v.y, v.z, how);
        }
    }
    std::vector<Sunk> sunk_;
    std::vector<Ref<GameObject>> escaped_;
};

/// Runs until the match sees the board at rest, watching each frame; seconds from the release,
/// or -1 when it did not come to rest within `limit`.
double runToRest(Stage& stage, ShotWatch* watch, double limit = 12) {
    gameManager& m = *gameManager::instance;
    for (int frame = 1; frame <= int(limit / kFrame); ++frame) {
        stage.engine().step();
        if (watch) watch->frame();
        if (m.boardAtRest) {
            if (watch) watch->atRest();
            return frame * kFrame;
        }
    }
    return -1;
}

// Straight up the left side, past the rack, with pulls from firm to the longest on screen.
void BM_ShotCrossesTheBoard(benchmark::State& state) {
    Stage stage(false);
    const float share = float(state.range(0)) / 100.0f;
    double crossing = -1, launch = 0;
    for (auto _ : state) {
        stage.freshMatch();
        stage.placeStriker(-0.6f);
        const Vec3 from = stage.striker().transform().position();
        const float pull = share * Stage::longestPull(from, {0, -1});
        state.counters["pull"] = pull;
        stage.pullAndRelease({0, -pull});
        launch = stage.striker().velocity().length();
        crossing = -1;
        // The release frame already moved it once.
        for (int frame = 1; frame <= 120 && crossing < 0; ++frame) {
            if (stage.striker().transform().position().y >= kFarSide) crossing = frame * kFrame;
            stage.engine().step();
        }
    }
    state.counters["launch_speed"] = launch;
    state.counters["crossing_s"] = crossing;
}
BENCHMARK(BM_ShotCrossesTheBoard)
    ->Arg(100)
    ->Arg(70)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Breaks at the rack from along the base line, soft to full power: seconds until the match's
// settle detection fires (it starts looking one second after the release).
void BM_BreakSettles(benchmark::State& state) {
    Stage stage(false);
    std::vector<double> settled;
    int unsettled = 0;
    for (auto _ : state) {
        for (float x : {-0.3f, 0.0f, 0.3f})
            for (float share : {0.35f, 0.6f, 0.8f, 1.0f}) {
                stage.freshMatch();
                stage.placeStriker(x);
                const Vec3 from = stage.striker().transform().position();
                const Vec2 away = unit({from.x, from.y});  // the pull points away from the rack
                stage.pullAndRelease(away * (share * Stage::longestPull(from, away)));
                const double t = runToRest(stage, nullptr);
                if (t < 0)
                    ++unsettled;
                else
                    settled.push_back(t);
            }
    }
    state.counters["breaks"] = double(settled.size()) + unsettled;
    state.counters["settle_median_s"] = quantile(settled, 0.5);
    state.counters["settle_max_s"] = quantile(settled, 1.0);
    state.counters["over_6s"] =
        double(std::count_if(settled.begin(), settled.end(), [](double t) { return t > 6; }));
    state.counters["unsettled"] = unsettled;
}
BENCHMARK(BM_BreakSettles)->Iterations(1)->Unit(benchmark::kMillisecond);

// Random shots from a fresh rack: base-line place, direction and pull (every power up to the
// longest pull on screen) drawn at random. TS_QUALITY_SHOTS sets the count (default 1000).
void BM_RandomShotsStayOnTheBoard(benchmark::State& state) {
    const char* env = std::getenv("TS_QUALITY_SHOTS");
    const int shots = env ? std::max(1, std::atoi(env)) : 1000;
    Stage stage(false);
    std::mt19937 rng(20240601);
    std::uniform_real_distribution<float> place(-g::sliderReach, g::sliderReach),
        angle(0, 2 * math::pi), power(0, 1);
    int escapes = 0, escapesFromHoles = 0, nonFinite = 0, leftOut = 0, overlaps = 0, unsettled = 0,
        fired = 0, shotsWithFault = 0;
    float deepest = 0, floorSink = 0;
    std::vector<double> settled;
    for (auto _ : state) {
        for (int k = 0; k < shots; ++k) {
            stage.freshMatch();
            stage.placeStriker(place(rng));
            const Vec3 from = stage.striker().transform().position();
            const float a = angle(rng);
            const Vec2 direction{std::cos(a), std::sin(a)};
            const float longest = Stage::longestPull(from, direction);
            // Pulls shorter than this arm nothing; draw above it.
            const float shortest = 0.26f;
            stage.pullAndRelease(direction * (shortest + power(rng) * (longest - shortest)));
            if (gameManager::instance->placing) continue;  // not released (pulled over a marble)
            ++fired;
            ShotWatch watch;
            const double t = runToRest(stage, &watch);
            if (t < 0)
                ++unsettled;
            else
                settled.push_back(t);
            escapes += watch.escapes;
            escapesFromHoles += watch.escapesFromHoles;
            nonFinite += watch.nonFinite;
            leftOut += watch.leftOut;
            overlaps += watch.overlaps;
            deepest = std::max(deepest, watch.deepest);
            floorSink = std::max(floorSink, watch.floorSink);
            shotsWithFault += (watch.escapes + watch.overlaps) > 0;
        }
    }
    state.counters["shots"] = fired;
    state.counters["escapes"] = escapes;
    state.counters["escapes_from_holes"] = escapesFromHoles;
    state.counters["non_finite"] = nonFinite;
    state.counters["left_out_destroyed"] = leftOut;
    state.counters["rest_overlaps"] = overlaps;
    state.counters["deepest_cushion_sink"] = deepest;  // world units
    state.counters["deepest_cup_floor_sink"] = floorSink;
    state.counters["shots_with_fault"] = shotsWithFault;
    state.counters["unsettled"] = unsettled;
    state.counters["settle_median_s"] = quantile(settled, 0.5);
    state.counters["settle_p95_s"] = quantile(settled, 0.95);
    state.counters["settle_max_s"] = quantile(settled, 1.0);
}
BENCHMARK(BM_RandomShotsStayOnTheBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

// One whole frame of the match at the default screen: while player 1 places (first range 0)
// or while a full-power break is under way (1); with drawing (second range 1) or without it,
// to show drawing's share. CPU time of this thread.
void BM_MatchFrame(benchmark::State& state) {
    Stage stage(state.range(1) == 1);
    const bool moving = state.range(0) == 1;
    std::vector<double> cpu;
    int sinceBreak = 1000;
    stage.freshMatch();
    for (auto _ : state) {
        if (moving && sinceBreak >= 90) {
            state.PauseTiming();
            stage.freshMatch();
            const Vec3 from = stage.striker().transform().position();
            stage.pullAndRelease({0, -Stage::longestPull(from, {0, -1})});
            sinceBreak = 0;
            state.ResumeTiming();
        }
        if (!moving && sinceBreak >= 600) {
            state.PauseTiming();
            stage.freshMatch();  // stays in the placement phase: the turn timer never runs out
            sinceBreak = 0;
            state.ResumeTiming();
        }
        const double before = threadCpuSeconds();
        stage.engine().step();
        cpu.push_back(threadCpuSeconds() - before);
        ++sinceBreak;
    }
    state.counters["median_cpu_ms"] = quantile(cpu, 0.5) * 1e3;
    state.counters["p95_cpu_ms"] = quantile(cpu, 0.95) * 1e3;
    state.counters["max_cpu_ms"] = quantile(cpu, 1.0) * 1e3;
}
BENCHMARK(BM_MatchFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
