/*
 * Turns elapsed time into game frames. step, runFrames and runSeconds run frames directly, while
 * runDisplayFrame saves up real time and spends it in whole game steps; these all end in runFrame,
 * which advances the shared TimeState and then calls the world and the added systems in a fixed
 * order. Creating an engine resets the time state, the random seed and the main-thread queue, so
 * one run does not carry over into the next.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/core/time_state.h"
#include "engine/core/world.h"
#include "engine/replay/replay_tap.h"
#include "platform/log.h"
#include "platform/time.h"

namespace ts {
namespace {

Engine* liveEngine = nullptr;

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double startWall = 0;

}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    // Thrown before anything is touched. The destructor does not run for an engine whose
    // constructor threw, so the live one keeps its pointer, time and queue.
    if (liveEngine) throw std::logic_error("only one engine may run at a time");
    liveEngine = this;
    timeState() = TimeState{};
    Random::seed(options_.seed);
    clearMainThreadQueue();
    startWall = wallSeconds();
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    // The world goes while liveEngine is still set, so objects being torn down can reach
    // Engine::current(). Clearing the queue afterwards also drops work they queue on the way out.
    world_.reset();
    clearMainThreadQueue();
    timeState() = TimeState{};
    liveEngine = nullptr;
}

Engine* Engine::current() {
    return liveEngine;
}

void Engine::clearWorld() {
    // Reset first: assigning the new world directly would build it while the old one still
    // existed.
    world_.reset();
    world_ = std::make_unique<World>();
}

void Engine::addSystem(EngineSystem& system) {
    // A system added twice is still called once. runFrame walks systems_ directly, so the list
    // must not change from inside a system's callback.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
        systems_.push_back(&system);
}

void Engine::removeSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

void Engine::step(double unscaledStep) {
    runFrame(unscaledStep >= 0 ? unscaledStep : options_.frameStep, true, true);
}

int Engine::runDisplayFrame(double elapsed, double speed) {
    owed_ += std::max(0.0, elapsed) * std::max(0.0, speed);
    // A hair of tolerance: 1/30 s owed is two steps of 1/60 s, whatever the rounding.
    long long due = (long long)std::floor(owed_ / options_.frameStep + 1e-6);
    // With the default options at speed 1, 0.04 s owed makes 2 steps due and leaves about 0.007 s.
    // A 0.5 s stall makes 30 due: 8 run and 22 are dropped. At speed 2 the cap is 16.
    const long long cap = (long long)std::ceil(options_.maxCatchUpSteps * std::max(1.0, speed));
    if (due > cap) {
        // Catching up a long stall would freeze the screen for longer still: drop the rest.
        droppedSteps_ += due - cap;
        Log::info("a stall of " + std::to_string(int(owed_ * 1000 / std::max(speed, 1e-9))) +
                  " ms: " + std::to_string(due - cap) + " game steps dropped");
        owed_ = cap * options_.frameStep;
        due = cap;
    }
    // The tolerance above can make the due steps cover slightly more than was owed, hence the
    // floor at 0.
    owed_ = std::max(0.0, owed_ - due * options_.frameStep);
    int ran = 0;
    for (; ran < due && !quitRequested_; ++ran)
        runFrame(options_.frameStep, ran == 0, ran == due - 1);
    return ran;
}

double Engine::secondsToNextGameStep() const {
    return std::max(0.0, options_.frameStep - owed_);
}

void Engine::runFrame(double dt, bool takePlatformEvents, bool draw) {
    TimeState& t = timeState();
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

    if (takePlatformEvents)
        for (EngineSystem* s : systems_) s->takePlatformEvents();
    for (EngineSystem* s : systems_) s->pollEvents();

    // A load may stay pending for several frames; the systems hear sceneLoaded only once it is no
    // longer pending.
    if (world_->loadPending()) {
        world_->finishPendingSceneLoad(false);
        if (!world_->loadPending())
            for (EngineSystem* s : systems_) s->sceneLoaded();
    }
    world_->startPending();

    // With a fixed step of 0.02 s and 0.05 s accumulated, two steps run and 0.01 s waits for a
    // later frame. A held frame or a time scale of 0 skips this and keeps the remainder.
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
        // At the limit, no more than one fixed step is carried over; otherwise a slow frame would
        // burden the next ones with its backlog.
        if (steps == options_.maxFixedStepsPerFrame)
            accumulator_ = std::min(accumulator_, double(t.fixedDeltaTime));
    }

    for (EngineSystem* s : systems_) s->pointerEvents();
    // Run again so that starts made pending by the fixed steps or pointer events come before this
    // frame's update.
    world_->startPending();
    world_->update();
    world_->runRoutines(false);
    for (EngineSystem* s : systems_) s->serviceTick(dt);
    drainMainThreadQueue(kMainThreadWorkPerFrame);
    if (draw)
        for (EngineSystem* s : systems_) s->render();
    world_->runRoutines(true);
    for (EngineSystem* s : systems_) s->frameDrawn();
    world_->destroyMarked();
    ReplayTap::frameEnds();
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Engine::runSeconds(double seconds, const std::function<bool()>& stop) {
    const TimeState& t = timeState();
    // The small allowance keeps rounding in the summed steps from costing an extra frame. `stop`
    // is also asked before the first frame.
    double end = t.unscaledTime + seconds - 1e-9;
    while (t.unscaledTime < end && !(stop && stop())) {
        const double before = t.unscaledTime;
        step();
        // A clock set from outside in the step (a replay begins on its recording's clock, or
        // ends) moves the end with it: the seconds asked for are seconds of frames run.
        const double jump = t.unscaledTime - before - t.unscaledDeltaTime;
        // Smaller differences are just the rounding of unscaledDeltaTime to float.
        if (std::fabs(jump) > 1e-3) end += jump;
    }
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
