#pragma once
// One running game: configuration, the store, the engine and its backends, created and torn
// down in a fixed order (objects go before the backends their components are registered with).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_pacer.h"
#include "engine/core/engine.h"

namespace ts {

struct RuntimeOptions {
    bool headless = true;
    unsigned long long seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> configFile;
    bool offline = false;
    /// Keep the store in memory (simulation and tests never touch the player's files).
    bool memoryStore = false;
    /// Draw every frame (simulation skips drawing; the screen keeps its size for input).
    bool draw = true;
    /// Seconds of a headless frame.
    double frameStep = 1.0 / 60.0;
};

class Runtime {
  public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDirectory() const { return dataDir_; }
    bool headless() const { return headless_; }

    /// Loads a scene by name (or build index, as digits) and finishes the load at once.
    bool startScene(const std::string& nameOrIndex);
    /// Writes the last drawn frame as a PNG; false when nothing is drawn or it cannot be written.
    bool saveScreenshot(const std::string& path) const;
    /// From now on every frame waits until `clock` has caught up with the time it stands for,
    /// so frames of the fixed step play at the speed a person watches (autoplay in a window).
    void showAtRealSpeed(FramePacer::Clock& clock = FramePacer::wallClock());

  private:
    struct Backends;
    class PacedFrames;
    std::filesystem::path dataDir_;
    bool headless_;
    bool drawing_ = true;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Backends> backends_;
    std::unique_ptr<PacedFrames> pacing_;
};

}  // namespace ts
