// tumbleshot: the game in a window, headless, under the automation driver, or simulating.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/autoplay.h"
#include "app/driver.h"
#include "app/frame_pacer.h"
#include "app/online_play_service.h"
#include "app/online_run.h"
#include "app/options.h"
#include "app/replay_run.h"
#include "app/replay_watch.h"
#include "app/runtime.h"
#include "app/simulate.h"
#include "base/scene_names.h"
#include "engine/core/config_file.h"
#include "engine/core/scene_registry.h"
#include "engine/render/renderer_probe.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

/// Writes the last frame where --screenshot asked; a write that fails is an error.
int saveAskedScreenshot(ts::Runtime& runtime, const ts::Options& options) {
    if (!options.screenshot) return 0;
    if (runtime.saveScreenshot(*options.screenshot)) {
        std::printf("tumbleshot: last frame written to %s\n", options.screenshot->c_str());
        return 0;
    }
    std::fprintf(stderr, "tumbleshot: the last frame could not be written to %s\n",
                 options.screenshot->c_str());
    return 1;
}

int runHeadless(ts::Runtime& runtime, const ts::Options& options) {
    int frames = options.frames.value_or(600);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames && !runtime.engine().quitRequested(); ++i) runtime.engine().step();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "tumbleshot: ran %s (%.1f s of game time) of scene \"%s\" headless in %.0f ms; "
        "no window was opened.\n",
        ts::counted(frames, "frame").c_str(), ts::Time::time(),
        ts::SceneManager::activeSceneName().c_str(), ms);
    return saveAskedScreenshot(runtime, options);
}

int runAutoplay(ts::Runtime& runtime, const ts::Options& options) {
    ts::AutoplayOptions ao;
    const std::string_view fallback = ts::SceneManager::isRegistered(ts::scenes::vsComputer)
                                          ? ts::scenes::vsComputer
                                          : ts::scenes::vsPlayer;
    ao.scene = options.scene.value_or(std::string(fallback));
    ao.seed = options.seed;
    if (!runtime.dataDirectory().empty()) ao.replayDir = runtime.dataDirectory() / "replays";
    auto start = std::chrono::steady_clock::now();
    std::printf("tumbleshot autoplay: %s, seed %llu\n", ao.scene.c_str(), options.seed);
    ts::MatchResult result = ts::playMatch(runtime, ao, [](const ts::ShotReport& shot) {
        std::printf("  %s\n", ts::describeShot(shot).c_str());
        std::fflush(stdout);
    });
    runtime.engine().runSeconds(3);  // let the victory panel come up
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string shot =
        options.screenshot.value_or((runtime.dataDirectory() / "autoplay-final.png").string());
    bool saved = runtime.saveScreenshot(shot);
    std::printf("result: %s; %.1f s of wall time%s%s\n", ts::describeResult(result).c_str(),
                ms / 1000, saved ? "; final screen: " : "", saved ? shot.c_str() : "");
    return result.winner != 0 ? 0 : 1;
}

/// "Splash (0), HomeScene (1), ...": the scenes of the build by build index, for the message
/// on one that is not.
std::string sceneList() {
    std::string list;
    for (const ts::SceneEntry* scene : ts::buildScenes())
        list += (list.empty() ? "" : ", ") + scene->name + " (" +
                std::to_string(scene->buildIndex) + ")";
    return list;
}

/// The version of the game as configured (--config may set another).
int printVersion(const ts::Options& options) {
    ts::loadConfigFile(ts::Resources::directory() / "config" / "default.json");
    if (options.configFile) ts::loadConfigFile(*options.configFile);
    std::printf("tumbleshot %s\n", ts::Application::version().c_str());
    return 0;
}

/// A display a window can appear on (SDL would otherwise draw into an invisible one).
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) {
        std::string driver = std::getenv("SDL_VIDEODRIVER");
        return driver != "dummy" && driver != "offscreen";
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

/// The runtime, in a window when asked; with no display to open one on, headless instead.
std::unique_ptr<ts::Runtime> openRuntime(ts::RuntimeOptions ro) {
    if (!ro.headless && !displayAvailable()) {
        std::fprintf(stderr, "tumbleshot: no display; running headless\n");
        ro.headless = true;
    }
    if (!ro.headless) {
        try {
            return std::make_unique<ts::Runtime>(ro);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tumbleshot: no window (%s); running headless\n", e.what());
            ro.headless = true;
        }
    }
    return std::make_unique<ts::Runtime>(ro);
}

int runWindow(ts::Runtime& runtime, const ts::Options& options, const ts::MatchReplays& replays) {
    ts::DisplayLoop display(runtime.engine());
    long long steps = 0;
    while (!runtime.engine().quitRequested()) {
        // A replay watched at 2x or 4x plays that many recorded frames a game step's time;
        // skipping to its end plays all that are left in one go.
        const int frames = replays.framesPerShownFrame();
        if (frames > replays.speed()) {
            for (int i = 0; i < frames; ++i) runtime.engine().step();
            steps += frames;
        } else {
            steps += display.frame(std::max(frames, 1));
        }
        if (options.frames && steps >= *options.frames) break;
    }
    return saveAskedScreenshot(runtime, options);
}

}  // namespace

int main(int argc, char** argv) {
    if (ts::isRendererProbe()) return ts::answerRendererProbe();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ts::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tumbleshot: %s\n%s", error.c_str(), ts::usageText());
        return 2;
    }
    if (!options->command.empty())
        return options->command[0] == "online" ? ts::runOnlineCommand(options->command)
                                               : ts::runSimulateCommand(options->command);
    if (options->help) {
        std::fputs(ts::usageText(), stdout);
        return 0;
    }
    ts::Log::setVerbose(options->verbose);
    if (options->version) return printVersion(*options);
    if (options->replay)
        return ts::runReplayCommand(*options->replay, options->headless || !displayAvailable());
    if (options->demo) {
        options->headless = true;
        options->autoplay = true;
    }
    ts::RuntimeOptions ro;
    ro.headless = options->headless;
    ro.seed = options->seed;
    ro.dataDir = options->dataDir;
    ro.configFile = options->configFile;
    // Autoplay is offline unless asked, as simulate is, so a seed plays the same match in both.
    ro.offline = options->offline || (options->autoplay && !options->online);
    if (options->autoplay && options->headless && !options->driver) {
        // Nobody watches a headless autoplay: skip drawing (the final screen is still drawn).
        ro.draw = false;
        ro.frameStep = 0.02;
    }
    auto runtimePtr = openRuntime(ro);
    ts::Runtime& runtime = *runtimePtr;
    bool headless = runtime.headless();
    if (options->autoplay && !options->driver) {
        // Someone watches a window: the match plays at the speed it would for a player.
        if (!headless) runtime.showAtRealSpeed();
        return runAutoplay(runtime, *options);
    }
    ts::MatchReplays replays(runtime.dataDirectory());
    runtime.engine().addSystem(replays);
    // The home screen's way to a match against a person on another machine.
    ts::OnlinePlayService online(runtime.engine(), ts::OnlinePlayService::configuredServer(),
                                 [](const std::string& line) { ts::Log::info(line); });
    // The splash (build index 0) starts the game.
    std::string first = options->scene.value_or("0");
    if (!runtime.startScene(first)) {
        std::fprintf(stderr, "tumbleshot: scene \"%s\" is not in the build; its scenes are %s\n",
                     first.c_str(), sceneList().c_str());
        return 2;
    }
    if (options->driver) {
        ts::Driver driver(runtime);
        return driver.run(std::cin, std::cout);
    }
    if (headless) return runHeadless(runtime, *options);
    return runWindow(runtime, *options, replays);
}
