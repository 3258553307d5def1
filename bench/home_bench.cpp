// The way into the game: a launch to the first drawn splash frame (pictures decoded cold, as a
// fresh process would), the end of the splash to the first drawn home frame, and one home-screen
// frame with a panel open. Goals: under 100 ms each of the first two, under 1 ms the last.

#include <benchmark/benchmark.h>

#include "app/runtime.h"
#include "home/home_script.h"
#include "home/splash_load.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace ts {
namespace {

RuntimeOptions headlessOptions(bool draw = true) {
    RuntimeOptions options;
    options.memoryStore = true;
    options.offline = true;
    options.draw = draw;
    return options;
}

/// A store that has seen the home screen before, so the splash leads straight home.
void installedBefore() {
    Prefs::setInt("isgameloadedfirst", 1);
    Prefs::setInt("SplashScreen", 1);
    Prefs::setInt("coin", 2000);
    Prefs::setString("SFX", "ON");
    Prefs::setString("vibrate", "ON");
    Prefs::setString("PlayerName", "Guest42");
}

void BM_LaunchToFirstSplashFrame(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        {
            Runtime runtime(headlessOptions());
            installedBefore();
            runtime.startScene("0");
            runtime.engine().step();
            benchmark::DoNotOptimize(SplashLoad::instance.get());
        }
        state.PauseTiming();
        Resources::releaseUnusedAssets();  // the next launch decodes its pictures again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstSplashFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SplashEndToFirstHomeFrame(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Runtime runtime(headlessOptions());
            if (!SceneManager::isRegistered("HomeScene")) {
                state.SkipWithError("no HomeScene in the build");
                break;
            }
            installedBefore();
            runtime.startScene("0");
            // Up to the frame before the bar fills.
            const int framesToFull = int(SplashLoad::kFillSeconds * 60);
            for (int k = 1; k < framesToFull - 2; ++k) runtime.engine().step();
            state.ResumeTiming();
            while (SceneManager::activeSceneName() != "HomeScene") runtime.engine().step();
            benchmark::DoNotOptimize(HomeScript::instance.get());
            state.PauseTiming();
        }
        Resources::releaseUnusedAssets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplashEndToFirstHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void homeFrameWithPanelOpen(benchmark::State& state, bool draw) {
    Log::setEcho(false);
    Runtime runtime(headlessOptions(draw));
    if (!SceneManager::isRegistered("HomeScene")) {
        state.SkipWithError("no HomeScene in the build");
        return;
    }
    installedBefore();
    runtime.startScene("HomeScene");
    runtime.engine().runFrames(10);
    if (!HomeScript::instance || !HomeScript::instance->SettingPanel) {
        state.SkipWithError("no settings panel on the home screen");
        return;
    }
    HomeScript::instance->SettingPanel->setActive(true);
    runtime.engine().runFrames(60);  // past any opening animation
    for (auto _ : state) runtime.engine().step();
    state.counters["panel_open"] = HomeScript::instance->SettingPanel->activeInHierarchy();
}

void BM_HomeFrameWithPanelOpen(benchmark::State& state) {
    homeFrameWithPanelOpen(state, false);
}
BENCHMARK(BM_HomeFrameWithPanelOpen)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWithPanelOpenDrawn(benchmark::State& state) {
    homeFrameWithPanelOpen(state, true);
}
BENCHMARK(BM_HomeFrameWithPanelOpenDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
