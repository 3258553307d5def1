#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "engine/core/time_state.h"
#include "engine/core/world.h"
#include "engine/replay/replay_tap.h"
#include "platform/time.h"

namespace ts {
namespace {

Engine* liveEngine = nullptr;

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double startWall = 0;

// The live loop's frames come at most this often; with nothing to show, the frame's time is
// spent asleep instead of spinning.
constexpr double kFramePeriod = 1.0 / 60.0;
double nextFrameDue = 0;

void waitForFrameDue() {
    const double now = wallSeconds();
    // A late frame starts a new cadence instead of being followed by a burst of quick ones.
    nextFrameDue =
        now - nextFrameDue > kFramePeriod ? now + kFramePeriod : nextFrameDue + kFramePeriod;
    if (nextFrameDue <= now) return;
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(
        duration_cast<steady_clock::duration>(duration<double>(nextFrameDue))));
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    if (liveEngine) throw std::logic_error("only one engine may run at a time");
    liveEngine = this;
    timeState() = TimeState{};
    Random::seed(options_.seed);
    clearMainThreadQueue();
    startWall = wallSeconds();
    nextFrameDue = 0;
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    world_.reset();
    clearMainThreadQueue();
    timeState() = TimeState{};
    liveEngine = nullptr;
}

Engine* Engine::current() {
    return liveEngine;
}

void Engine::clearWorld() {
    world_.reset();
    world_ = std::make_unique<World>();
}

void Engine::addSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
        systems_.push_back(&system);
}

void Engine::removeSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

void Engine::step(double unscaledStep) {
    TimeState& t = timeState();
    double dt = unscaledStep >= 0 ? unscaledStep : options_.frameStep;
    dt = ReplayTap::frameBegins(dt, t, accumulator_);
    // A held frame (a full-screen ad is up) adds no game time; the time scale stays the game's.
    t.held = std::any_of(systems_.begin(), systems_.end(),
                         [](const EngineSystem* s) { return s->holdsGameTime(); });
    const double gameStep = t.held ? 0.0 : dt * t.timeScale;
    t.unscaledDeltaTime = float(dt);
    t.deltaTime = float(gameStep);
    t.unscaledTime += dt;
    t.time += gameStep;
    t.realtime = options_.wallClock ? wallSeconds() - startWall : t.unscaledTime;
    ReplayTap::clockAdvanced(t);
    ++t.frameCount;

    for (EngineSystem* s : systems_) s->pollEvents();

    if (world_->loadPending()) {
        world_->finishPendingSceneLoad(false);
        if (!world_->loadPending())
            for (EngineSystem* s : systems_) s->sceneLoaded();
    }
    world_->startPending();

    if (gameStep > 0) {
        accumulator_ += t.deltaTime;
        int steps = 0;
        while (accumulator_ >= t.fixedDeltaTime && steps < options_.maxFixedStepsPerFrame) {
            t.inFixedStep = true;
            world_->fixedUpdate();
            for (EngineSystem* s : systems_) s->fixedStep(t.fixedDeltaTime);
            t.inFixedStep = false;
            accumulator_ -= t.fixedDeltaTime;
            ++steps;
        }
        if (steps == options_.maxFixedStepsPerFrame)
            accumulator_ = std::min(accumulator_, double(t.fixedDeltaTime));
    }

    for (EngineSystem* s : systems_) s->pointerEvents();
    world_->startPending();
    world_->update();
    world_->runRoutines(false);
    for (EngineSystem* s : systems_) s->serviceTick(dt);
    drainMainThreadQueue(kMainThreadWorkPerFrame);
    for (EngineSystem* s : systems_) s->render();
    world_->runRoutines(true);
    for (EngineSystem* s : systems_) s->frameDrawn();
    world_->destroyMarked();
    ReplayTap::frameEnds();
    // A step given the time it measured is the window's loop; steps of the fixed frame step
    // (headless, the driver, autoplay) run as fast as they are asked for.
    if (options_.wallClock && unscaledStep >= 0) waitForFrameDue();
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Engine::runSeconds(double seconds) {
    double end = timeState().unscaledTime + seconds - 1e-9;
    while (timeState().unscaledTime < end) step();
}

void Engine::finishSceneLoadNow() {
    if (!world_->loadPending()) return;
    world_->finishPendingSceneLoad(true);
    for (EngineSystem* s : systems_) s->sceneLoaded();
}

void Engine::sendFocus(bool focused) {
    world_->forEachRunningBehaviour([&](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::sendPause(bool paused) {
    world_->forEachRunningBehaviour([&](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::sendQuit() {
    world_->forEachRunningBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
}

}  // namespace ts
