// One physics step of a board in play, through the engine's PhysicsSystem (sync in, step,
// events, write back) against two anchors made from the engine's Bullet world
// (bench/bare_bullet.h): the bare Bullet step of the same bodies, shapes and settings (anchor 1;
// the goal is at most 1.15 times it), and the same bodies with the board's statics as boxes (anchor
// 2, the cheapest set-up Bullet allows).
//
// - GridBoardStep: 20 marbles bouncing elastically without friction or drag on a grid-cut board,
//   racked again every 40 steps (outside the timing).
// - BreakStep: the shipped "VsComputer" board right after a full-power break at the rack,
//   behaviours switched off so that only physics runs; the anchors are copied at that moment.
//   All go back to that moment every `window` steps (outside the timing): 50 is the first second
//   of the break, the busiest, 200 most of a break.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "assets/scenes/match_geometry.h"
#include "assets/scenes/vs_computer_scene.h"
#include "bench/bare_bullet.h"
#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "match/game_manager.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

// Both synthetic benchmarks use this count, and marbleStart lays it out as four rows of five.
constexpr int kMarbles = 20;
constexpr float kMarbleRadius = 0.055f;
// The marble centres move in this plane, z = -0.789. The board mesh is placed one radius further
// along +z, at -0.734, which is the side gravity pulls towards.
constexpr float kBoardZ = -0.844f + kMarbleRadius;  // the surface the marbles rest on
constexpr float kHoleRadius = 0.09f;
constexpr float kHoleAt = 0.93f;  // hole centres at (±kHoleAt, ±kHoleAt)
constexpr float kStep = 0.02f;
// The rack is set up again every this many steps (untimed), so every step is one of a shot.
constexpr int kRackEvery = 40;

// The centre and full edge lengths of a box. Bullet wants half extents, so the bare world halves
// `size`.
struct Box {
    Vec3 at, size;
};
// Each inner face lies 1.05 - 0.05 = 1.0 from the middle, flush with the edge of the board mesh.
// The length of 2.3 makes the cushions overlap at the corners, so no gap is left there.
const Box kCushions[] = {{{0, 1.05f, kBoardZ}, {2.3f, 0.1f, 0.2f}},
                         {{0, -1.05f, kBoardZ}, {2.3f, 0.1f, 0.2f}},
                         {{1.05f, 0, kBoardZ}, {0.1f, 2.3f, 0.2f}},
                         {{-1.05f, 0, kBoardZ}, {0.1f, 2.3f, 0.2f}}};

// The low bit of `i` picks the side in x and the next bit the side in y: 0 is (-,-), 1 is (+,-), 2
// is (-,+), 3 is (+,+). Valid for 0 to 3.
Vec3 holeCentre(int i) {
    return {i % 2 ? kHoleAt : -kHoleAt, i / 2 ? kHoleAt : -kHoleAt, kBoardZ};
}

// The board surface: a grid of 0.1 squares in z = kBoardZ with the squares over the holes left out.
void boardMesh(std::vector<Vec3>& vertices, std::vector<int>& triangles) {
    constexpr int n = 20;
    constexpr float lo = -1.0f, cell = 2.0f / n;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            vertices.push_back({lo + cell * float(i), lo + cell * float(j), 0});
    // A square goes if its middle is nearer than kHoleRadius to a hole centre. At the hole (0.93,
    // 0.93), the middle (0.95, 0.95) is 0.028 away and (0.85, 0.95) is 0.082, so both go; (0.85,
    // 0.85) is 0.113 away and stays. That makes three squares a hole, leaving 388 squares or 776
    // triangles.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            Vec3 mid{lo + cell * (float(i) + 0.5f), lo + cell * (float(j) + 0.5f), 0};
            bool overHole = false;
            for (int h = 0; h < 4; ++h) {
                Vec3 c = holeCentre(h);
                overHole = overHole || Vec3::distance(mid, {c.x, c.y, 0}) < kHoleRadius;
            }
            if (overHole) continue;
            // A row holds n + 1 = 21 vertices, so `c` is the vertex one row above `a`. The first
            // square has a, b, c, d = 0, 1, 21, 22 and gives the triangles 0-1-22 and 0-22-21,
            // both wound the same way.
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
}

// Column i % 5, row i / 5: marble 7 starts at (0, -0.3). The spacing of 0.3 is well over the
// diameter of 0.11, so no two marbles start in contact.
Vec3 marbleStart(int i) {
    return {-0.6f + 0.3f * float(i % 5), -0.6f + 0.3f * float(i / 5), kBoardZ};
}
// Every marble starts at speed 2 in a direction fixed by its index, so each rack and both worlds
// get the same shot. At that speed a marble covers 0.04 in one step.
Vec3 marbleVelocity(int i) {
    float angle = 0.7f + 1.3f * float(i);
    return {2.0f * std::cos(angle), 2.0f * std::sin(angle), 0};
}

// The grid board through the engine: cushions, the cut surface, each hole's trigger volumes and
// marker, and the marbles set off.
struct GridBoard {
    GridBoard() {
        Log::setEcho(false);
        engine.addSystem(physics);
        for (const Box& b : kCushions) {
            GameObject& o = GameObject::create("cushion");
            o.transform().setPosition(b.at);
            o.addComponent<BoxCollider>(b.size).material() = {1, 0};
        }
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        boardMesh(vertices, triangles);
        GameObject& board = GameObject::create("board");
        board.transform().setPosition({0, 0, kBoardZ + kMarbleRadius});
        board.addComponent<MeshCollider>(vertices, triangles).material() = {1, 0};
        for (int h = 0; h < 4; ++h) {
            GameObject& hole = GameObject::create("hole");
            hole.transform().setPosition(holeCentre(h));
            hole.addComponent<SphereCollider>(kHoleRadius * 0.6f).setIsTrigger(true);
            GameObject& pocket = GameObject::create("pocket");
            pocket.transform().setPosition(holeCentre(h) + Vec3{0, 0, 0.15f});
            pocket.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.1f}).setIsTrigger(true);
            GameObject& marker = GameObject::create("marker");
            marker.transform().setPosition(holeCentre(h) * 1.04f);
            marker.addComponent<SphereCollider>(0.03f);
        }
        for (int i = 0; i < kMarbles; ++i) {
            GameObject& o = GameObject::create("marble");
            o.addComponent<SphereCollider>(kMarbleRadius).material() = {1, 0};
            auto& rb = o.addComponent<Rigidbody>();
            rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
            rb.setAngularDrag(0);
            marbles.push_back(&rb);
        }
        rack();
        engine.step(0);  // the objects join the world
        physics.syncIn();
    }
    ~GridBoard() { engine.clearWorld(); }
    void rack() {
        for (int i = 0; i < kMarbles; ++i) {
            marbles[std::size_t(i)]->transform().setPosition(marbleStart(i));
            marbles[std::size_t(i)]->setVelocity(marbleVelocity(i));
        }
    }
    Engine engine;
    PhysicsSystem physics;
    std::vector<Rigidbody*> marbles;
};

std::vector<bench::Hole> gridHoles() {
    std::vector<bench::Hole> holes;
    for (int h = 0; h < 4; ++h) holes.push_back({holeCentre(h).x, holeCentre(h).y, kHoleRadius});
    return holes;
}

// Anchor 0 is the engine; 1 the bare copy of its world, 2 the same with the statics as boxes.
std::unique_ptr<bench::BareCopy> anchorOf(const benchmark::State& state, PhysicsSystem& physics,
                                          std::vector<bench::Hole> holes) {
    if (state.range(0) == 0) return nullptr;
    return std::make_unique<bench::BareCopy>(
        physics.world(), state.range(0) == 2 ? bench::Statics::boxes : bench::Statics::asBuilt,
        std::move(holes));
}

const char* anchorLabel(const benchmark::State& state) {
    switch (state.range(0)) {
        case 0:
            return "engine";
        case 1:
            return "bare Bullet";
        default:
            return "bare Bullet, statics as boxes";
    }
}

// Times one step of the engine or of the anchor, the bodies put back (untimed) every `window`
// steps; counts the bodies awake halfway through each window.
void timeSteps(benchmark::State& state, int window, PhysicsSystem& physics, bench::BareCopy* bare,
               const std::function<void()>& putBack) {
    int awake = 0, sampled = 0, step = 0;
    for (auto _ : state) {
        if (step++ % window == 0 && step > 1) {
            state.PauseTiming();
            if (bare) {
                bare->restore();
            } else {
                putBack();
            }
            state.ResumeTiming();
        }
        if (bare) {
            bare->step(kStep);
        } else {
            physics.fixedStep(kStep);
        }
        if (step % window == window / 2) {
            awake += bare ? bare->awake() : int(Physics::activeBodies().size());
            ++sampled;
        }
    }
    state.SetLabel(anchorLabel(state));
    state.counters["awake_mid_window"] = sampled ? double(awake) / sampled : 0;
    if (bare) state.counters["statics"] = bare->statics();
}

void BM_GridBoardStep(benchmark::State& state) {
    GridBoard board;
    auto bare = anchorOf(state, board.physics, gridHoles());
    timeSteps(state, kRackEvery, board.physics, bare.get(), [&] { board.rack(); });
}
BENCHMARK(BM_GridBoardStep)->ArgName("anchor")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// ---- a break on the shipped board ----

// The real match, headless, broken at full power from the middle of player 1's base line; then
// every behaviour is switched off, so only physics moves the board.
class BrokenRack {
  public:
    // The order matters: settings and systems first, then the scene, then some frames for it to
    // start up, then the shot. It expects the scene to provide the manager, its first striker and
    // that striker's second child.
    BrokenRack() {
        Log::setEcho(false);
        installStore(nullptr);
        Prefs::setString("SFX", "OFF");
        Prefs::setString("vibrate", "OFF");
        input_.setScreenSize({float(Screen::width()), float(Screen::height())});
        ui_.setScreenSize({float(Screen::width()), float(Screen::height())});
        engine_.addSystem(physics_);
        engine_.addSystem(input_);
        engine_.addSystem(ui_);
        registerVsComputerScene(2);
        SceneManager::loadScene("VsComputer");
        engine_.step();
        engine_.runSeconds(0.3);
        GameObject& striker = *gameManager::instance->striker1->child(1);
        const Vec3 from = striker.transform().position();
        // Straight at the rack, pulled to the bottom of the screen: the strongest shot.
        const Vec3 bottom = Camera::main()->screenToWorld({0, float(Screen::height()) - 4}, 10);
        // Keeping x the same makes the drag purely vertical, so the shot goes straight.
        pointer(from, {from.x, bottom.y, from.z});
        // Only after the drag has played out, because the behaviours are what turn the pointer
        // events into a shot.
        for (Behaviour* b : GameObject::findObjectsOfType<Behaviour>(true)) b->setEnabled(false);
        // Taken before any measured step, so this is the moment that restore() returns to.
        for (Rigidbody* rb : Physics::allBodies())
            saved_.push_back({rb, rb->transform().position(), rb->transform().rotation(),
                              rb->velocity(), rb->angularVelocity()});
        // Brings the Bullet world up to date with the components, since BareCopy reads its state
        // from there.
        physics_.syncIn();
    }
    // Objects go first, while the systems are still registered. The systems then leave in the
    // reverse of the order they were added, before the members themselves are destroyed.
    ~BrokenRack() {
        engine_.clearWorld();
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui_, &input_, &physics_})
            engine_.removeSystem(*s);
        installStore(nullptr);
    }
    PhysicsSystem& physics() { return physics_; }
    /// Back to the moment after the release.
    void restore() {
        // Works on the engine's components rather than on Bullet bodies, so the next fixedStep
        // carries the values over. Bodies may have come to rest during the window, hence the
        // wake-up.
        for (const Saved& s : saved_) {
            s.body->transform().setPosition(s.position);
            s.body->transform().setRotation(s.rotation);
            s.body->setVelocity(s.velocity);
            s.body->setAngularVelocity(s.spin);
            s.body->wakeUp();
        }
    }

  private:
    struct Saved {
        Rigidbody* body;
        Vec3 position;
        Quat rotation;
        Vec3 velocity, spin;
    };
    // Drags from one world point to another. Each pointer event gets a frame of its own, so the
    // game sees press, drag and release separately instead of all at once.
    void pointer(Vec3 down, Vec3 up) {
        auto screen = [](Vec3 w) {
            Vec3 s = Camera::main()->worldToScreen(w);
            return Vec2{s.x, s.y};
        };
        inject_.pointerDown(screen(down));
        engine_.step();
        inject_.pointerMove(screen(up));
        engine_.step();
        engine_.step();
        inject_.pointerUp(screen(up));
        engine_.step();
    }
    // Declaration order counts here: `ui_` and `inject_` are built from `input_`, and `engine_` is
    // destroyed last.
    Engine engine_;
    PhysicsSystem physics_;
    InputSystem input_;
    UiSystem ui_{&input_};
    InputInjector inject_{input_};
    std::vector<Saved> saved_;
};

std::vector<bench::Hole> boardHoles() {
    std::vector<bench::Hole> holes;
    for (Vec2 c : match_geometry::holeCentres)
        holes.push_back({c.x, c.y, match_geometry::holeRadius});
    return holes;
}

void BM_BreakStep(benchmark::State& state) {
    BrokenRack rack;
    auto bare = anchorOf(state, rack.physics(), boardHoles());
    timeSteps(state, int(state.range(1)), rack.physics(), bare.get(), [&] { rack.restore(); });
}
BENCHMARK(BM_BreakStep)
    ->ArgNames({"anchor", "window"})
    ->ArgsProduct({{0, 1, 2}, {50, 200}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
