// One headless frame of a match-like scene at the default 450 x 800: the board, 20 shaded
// discs and a few labels; then the screen read-back and its PNG encoding. Then frames of the
// real match against the computer, drawn and undrawn, with the median CPU time of one frame.
// Then frames of screens where nothing moves, which the window neither draws nor shows again.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace ts {
namespace {

struct MatchLikeScene {
    Engine engine;
    RenderSystem render;

    MatchLikeScene() : render(options()) {
        Camera& camera = GameObject::create("Camera").addComponent<Camera>();
        camera.transform().setPosition({0, 0, -10});
        camera.orthographicSize = 2.3f;
        auto& board = GameObject::create("Board").addComponent<SpriteRenderer>();
        board.sprite = Resources::load<Picture>("Pictures/Board");
        board.size = {2.24f, 2.24f};
        board.transform().setPosition({0, 0, -0.8f});
        auto set1 =
            std::make_shared<Material>("set1", Resources::load<Picture>("Pictures/Marble1"));
        auto set2 =
            std::make_shared<Material>("set2", Resources::load<Picture>("Pictures/Marble2"));
        for (auto* m : {set1.get(), set2.get()}) m->setFloat("_Metallic", 0.6f);
        for (int i = 0; i < 20; ++i) {
            GameObject& o = GameObject::create("disc");
            o.transform().setPosition(
                {-0.5f + 0.25f * (i % 5), -0.5f + 0.25f * float(i / 5), -0.844f});
            auto& r = o.addComponent<MeshRenderer>(i % 2 ? set1 : set2);
            r.size = {i == 19 ? 0.15f : 0.11f, i == 19 ? 0.15f : 0.11f};
            r.sortingOrder = 1;
        }
        render.addOverlay([](Painter& p) {
            TextStyle title;
            title.size = 28;
            title.bold = true;
            title.align = HAlign::Center;
            p.drawText("3/9", PixelRect{20, 20, 120, 40}, title);
            p.drawText("4/9", PixelRect{310, 20, 120, 40}, title);
            TextStyle body;
            body.size = 18;
            p.drawText("Player 1", PixelRect{20, 700, 200, 30}, body);
            p.drawText("Computer", PixelRect{230, 700, 200, 30}, body);
            p.drawRadialFill(nullptr, PixelRect{20, 640, 50, 50}, 0.7f, {0, 1, 0, 0.8f});
        });
        render.drawFrame();  // uploads pictures and text once
    }

    static RenderOptions options() {
        Log::setEcho(false);
        return RenderOptions{};
    }
};

void BM_RenderMatchFrame(benchmark::State& state) {
    MatchLikeScene scene;
    for (auto _ : state) {
        scene.render.redrawAll();  // the whole picture, as a frame after a change of everything
        scene.render.drawFrame();
    }
    state.SetLabel("450x800, board + 20 discs + text, all drawn");
}
BENCHMARK(BM_RenderMatchFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderCaptureScreen(benchmark::State& state) {
    MatchLikeScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.render.captureScreen());
}
BENCHMARK(BM_RenderCaptureScreen)->Unit(benchmark::kMicrosecond);

void BM_RenderEncodeScreenshotPng(benchmark::State& state) {
    MatchLikeScene scene;
    const Image shot = scene.render.captureScreen();
    for (auto _ : state) benchmark::DoNotOptimize(encodePng(shot));
}
BENCHMARK(BM_RenderEncodeScreenshotPng)->Unit(benchmark::kMillisecond);

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Frames of the match against the computer from its start (the person's turn runs out, the
// computer plays, and so on), each timed on this thread's CPU clock; the median goes in a counter.
void runMatchFrames(benchmark::State& state, bool draw) {
    Log::setEcho(false);
    RuntimeOptions options;
    options.memoryStore = true;
    options.draw = draw;
    Runtime runtime(options);
    runtime.startScene("VsComputer");
    runtime.engine().runFrames(2);
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = threadCpuMicros();
        runtime.engine().step();
        frames.push_back(threadCpuMicros() - start);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_frame_cpu_us"] = frames[frames.size() / 2];
}

void BM_MatchFrameDrawn(benchmark::State& state) {
    runMatchFrames(state, true);
    state.SetLabel("VsComputer, 450x800, drawn");
}
BENCHMARK(BM_MatchFrameDrawn)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameUndrawn(benchmark::State& state) {
    runMatchFrames(state, false);
    state.SetLabel("VsComputer, no drawing (simulate, autoplay)");
}
BENCHMARK(BM_MatchFrameUndrawn)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Drawing alone: the world, the match's UI and the ad overlay, at the match's start.
void BM_MatchDrawOnly(benchmark::State& state) {
    Log::setEcho(false);
    RuntimeOptions options;
    options.memoryStore = true;
    Runtime runtime(options);
    runtime.startScene("VsComputer");
    runtime.engine().runFrames(2);
    RenderSystem* render = RenderSystem::current();
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = threadCpuMicros();
        render->drawFrame();
        frames.push_back(threadCpuMicros() - start);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_frame_cpu_us"] = frames[frames.size() / 2];
}
BENCHMARK(BM_MatchDrawOnly)->Unit(benchmark::kMicrosecond);

// A still screen's frame still runs the game (timers, ads, network) and records its drawing to
// find that nothing changed. Counters: the median CPU time of a frame, the share of a core that
// 60 of them a second take, and the frames that drew anything (none, once the screen is still).
void runStillFrames(benchmark::State& state, const char* scene, void (*freeze)()) {
    Log::setEcho(false);
    RuntimeOptions options;
    options.memoryStore = true;
    options.offline = true;
    Runtime runtime(options);
    runtime.startScene(scene);
    runtime.engine().runFrames(2);
    freeze();
    runtime.engine().runSeconds(2);  // panels finish opening, pictures settle
    RenderSystem& render = *RenderSystem::current();
    const long long repaintsBefore = render.repaintCount();
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = threadCpuMicros();
        runtime.engine().step();
        frames.push_back(threadCpuMicros() - start);
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    state.counters["median_frame_cpu_us"] = median;
    state.counters["core_share_at_60hz_pct"] = median * 60 / 1e4;
    state.counters["frames_drawn"] = double(render.repaintCount() - repaintsBefore);
}

void BM_StillFrameHomePanels(benchmark::State& state) {
    runStillFrames(state, "HomeScene", [] {});
    state.SetLabel("the home screen with its opening panels up");
}
BENCHMARK(BM_StillFrameHomePanels)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_StillFrameMatchExitPanel(benchmark::State& state) {
    runStillFrames(state, "VsComputer", [] { gameManager::instance->onBackButtonClicked(); });
    state.SetLabel("the match frozen under its exit panel");
}
BENCHMARK(BM_StillFrameMatchExitPanel)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
