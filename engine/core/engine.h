#pragma once
// The engine: owns the world and the frame loop, and calls the plugged-in backends. One Engine
// exists at a time; the static game-facing APIs (GameObject::find, Time, SceneManager...) reach
// the live one. Tests create one per test.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace ts {

class World;

struct EngineOptions {
    /// Frame step of headless runs (seconds of unscaled time per frame).
    double frameStep = 1.0 / 60.0;
    /// Real time since start follows the wall clock (windowed) instead of summed frame steps.
    bool wallClock = false;
    unsigned long long seed = 1;
    /// Most fixed steps run in one frame; the rest of a long frame is dropped.
    int maxFixedStepsPerFrame = 8;
    /// Most game steps one display frame runs to catch up (at speed 1); the rest of a stall
    /// is dropped, counted and logged.
    int maxCatchUpSteps = 8;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine (nullptr when none).
    static Engine* current();

    /// Runs one frame: one game step that also takes the platform's events and draws.
    /// `unscaledStep` < 0 uses the options' frame step.
    void step(double unscaledStep = -1);
    /// A window's display frame: `elapsed` seconds of real time, times `speed`, are owed to the
    /// game, and as many whole game steps of the frame step as they cover run (never a
    /// fraction of one). The platform's events go to the first of them; the last one draws.
    /// Returns the game steps run (0 when none was due: nothing is drawn).
    int runDisplayFrame(double elapsed, double speed = 1);
    /// Real seconds (at speed 1) until a display frame has a game step to run.
    double secondsToNextGameStep() const;
    /// Game steps dropped after stalls, since the engine started.
    long long droppedGameSteps() const { return droppedSteps_; }
    void runFrames(int frames);
    /// Runs whole frames until at least `seconds` of unscaled time have passed, or until
    /// `stop` (when given) says so after a frame.
    void runSeconds(double seconds, const std::function<bool()>& stop = {});
    /// Finishes a pending scene load now, without advancing time (the driver's load).
    void finishSceneLoadNow();

    /// Destroys every object now (onDestroy runs), leaving an empty world. Call before the
    /// backends that the objects' components are registered with go away.
    void clearWorld();

    /// Backends run in the order they were added; the engine does not own them.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);

    /// Something asked the application to quit.
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    /// Delivers the application's focus, pause and quit notices to every active behaviour.
    void sendFocus(bool focused);
    void sendPause(bool paused);
    void sendQuit();

    World& world() { return *world_; }
    const EngineOptions& options() const { return options_; }
    /// The step of the frames from the next on (a match against another machine plays one
    /// physics step a frame, in a window as headless).
    void setFrameStep(double seconds) { options_.frameStep = seconds; }

  private:
    EngineOptions options_;
    std::unique_ptr<World> world_;
    std::vector<EngineSystem*> systems_;
    void runFrame(double dt, bool takePlatformEvents, bool draw);

    double accumulator_ = 0;
    double owed_ = 0;  // real time the display frames owe the game, under one game step
    long long droppedSteps_ = 0;
    bool quitRequested_ = false;
};

}  // namespace ts
