#include "app/runtime.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "assets/scenes/ads_manager_builder.h"
#include "assets/scenes/scenes.h"
#include "engine/ads/ad_network_system.h"
#include "engine/ads/ad_overlay_view.h"
#include "engine/core/config_file.h"
#include "engine/device/device_services.h"
#include "engine/input/input_system.h"
#include "engine/net/analytics_service.h"
#include "engine/net/http_fetcher.h"
#include "engine/net/share_service.h"
#include "engine/physics/physics_system.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/render/render_system.h"
#include "engine/replay/replay_tap.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/ads_manager.h"

namespace ts {

namespace {
const char* const kLogFileName = "tumbleshot.log";

// TUMBLESHOT_RENDERER forces a window's renderer either way, where the cheapest guess is wrong.
RendererPreference rendererFromEnvironment() {
    const char* named = std::getenv("TUMBLESHOT_RENDERER");
    if (!named || !*named) return RendererPreference::Cheapest;
    if (auto preference = rendererPreferenceNamed(named)) return *preference;
    Log::warning(std::string("TUMBLESHOT_RENDERER=") + named +
                 " is not software, accelerated or cheapest; the cheapest renderer is used");
    return RendererPreference::Cheapest;
}

}  // namespace

/// The backends, in the order they are plugged into the frame loop.
struct Runtime::Backends {
    // A headless run also opens no sound device.
    explicit Backends(bool headless)
        : render(renderOptions(headless)), sound(SoundOptions{.openDevice = !headless}) {}

    static RenderOptions renderOptions(bool headless) {
        RenderOptions o;
        o.headless = headless;
        if (!headless) {
            o.renderer = rendererFromEnvironment();
            o.rendererProbe = "/proc/self/exe";
        }
        o.highlightPicture = "Pictures/Highlight";
        o.shadowPicture = "Pictures/Shadow";
        o.discPicture = "Pictures/Disc";
        return o;
    }

    RenderSystem render;  // owns the platform event pump, so it goes first
    InputSystem input;
    UiSystem ui{&input};
    PhysicsSystem physics;
    Physics2DSystem physics2d;
    AdNetworkSystem adNetwork;
    SoundSystem sound;

    void plugInto(Engine& engine, bool draw) {
        input.listenTo(render);
        ui.drawOn(render);
        // A replayed match's ads are the recording's: the viewer is shown none of them.
        render.addOverlay([](Painter& p) {
            if (!ReplayTap::playingBack()) drawAdOverlay(p, AdNetwork::instance().overlay());
        });
        if (draw) engine.addSystem(render);
        for (EngineSystem* s :
             std::initializer_list<EngineSystem*>{&input, &ui, &physics, &physics2d, &adNetwork})
            engine.addSystem(*s);
    }
    void unplug(Engine& engine) {
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&adNetwork, &physics2d,
                                                                    &physics, &ui, &input, &render})
            engine.removeSystem(*s);
    }
};

/// Waits out every frame on the wall clock, after it is drawn.
class Runtime::PacedFrames final : public EngineSystem {
  public:
    explicit PacedFrames(FramePacer::Clock& clock) : pacer_(clock) {}
    void frameDrawn() override { pacer_.frameDone(Time::unscaledDeltaTime()); }

  private:
    FramePacer pacer_;
};

Runtime::Runtime(const RuntimeOptions& options) : headless_(options.headless) {
    // Counted before the first configuration file is read; taken later, the count would leave that
    // file's warnings out of the log file.
    const std::size_t firstLine = Log::lineCount();
    loadConfigFile(Resources::directory() / "config" / "default.json");
    // Read second, so that it goes on top of the defaults.
    if (options.configFile) loadConfigFile(*options.configFile);

    // A store kept in memory also keeps the run away from the player's folder: nothing is
    // resolved, created or written there.
    if (options.memoryStore) {
        installStore(KeyValueStore::openInMemory());
    } else {
        dataDir_ = resolveDataDirectory(options.dataDir);
        if (dataDir_.empty()) Log::warning("no data directory; the store is kept in memory");
        installStore(dataDir_.empty() ? KeyValueStore::openInMemory()
                                      : KeyValueStore::open(storeFileIn(dataDir_)));
        // The file starts with this run's first lines (the configuration's warnings).
        if (!dataDir_.empty()) Log::openFile((dataDir_ / kLogFileName).string(), firstLine);
    }

    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    // A headless run advances by frameStep instead of the clock: at 0.02, fifty frames make one
    // game second, however long they take to compute.
    engineOptions.wallClock = !options.headless;
    engineOptions.frameStep = options.frameStep;
    engine_ = std::make_unique<Engine>(engineOptions);
    resetDeviceState();
    resetSoundState();
    // Set every time: these outlive a runtime, and the last run's folder is not this one's.
    setCacheDirectory(cacheDirectoryIn(dataDir_));
    setShareDirectory(cacheDirectoryIn(dataDir_).string());
    setAnalyticsDirectory(dataDir_.string());
    if (options.offline) setReachabilityOverride(false);
    backends_ = std::make_unique<Backends>(options.headless);
    drawing_ = options.draw;
    backends_->plugInto(*engine_, options.draw);
    registerScenes();
}

Runtime::~Runtime() {
    // However the run ends (a window closed, "yes" on the exit panel, the driver's input ending),
    // the application quits: behaviours hear it while the world is still whole.
    engine_->sendQuit();
    if (pacing_) engine_->removeSystem(*pacing_);
    engine_->clearWorld();
    HttpFetcher::shutdown();
    backends_->unplug(*engine_);
    backends_.reset();
    engine_.reset();
    installStore(nullptr);
    Log::closeFile();
}

bool Runtime::saveScreenshot(const std::string& path) const {
    if (!drawing_) backends_->render.drawFrame();  // a run without drawing still shows its end
    // With no frame drawn the test stops here and no file is attempted.
    return backends_->render.frameCount() > 0 && backends_->render.saveScreenshot(path);
}

void Runtime::showAtRealSpeed(FramePacer::Clock& clock) {
    if (pacing_) engine_->removeSystem(*pacing_);
    pacing_ = std::make_unique<PacedFrames>(clock);
    engine_->addSystem(*pacing_);
}

bool Runtime::startScene(const std::string& nameOrIndex) {
    // "3" is a build index; "Level3", "-1" and the empty string are taken as names. The unsigned
    // char matters, since isdigit is undefined for negative values.
    bool digits =
        !nameOrIndex.empty() && std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                                            [](unsigned char c) { return std::isdigit(c); });
    bool ok = false;
    if (digits) {
        int index = 0;
        auto [end, ec] =
            std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
        // The scene is loaded only if the whole text fits an int: "99999999999" overflows, so
        // nothing is loaded and the caller gets false.
        ok = ec == std::errc() && end == nameOrIndex.data() + nameOrIndex.size() &&
             SceneManager::loadScene(index);
    } else {
        ok = SceneManager::loadScene(nameOrIndex);
    }
    if (!ok) return false;
    // The load has to be complete before the check below, which must see a manager that the scene
    // itself brought.
    engine_->finishSceneLoadNow();
    // The splash builds the ad manager; a run started anywhere else gets it as the splash gives it.
    if (!AdsManager::instance) buildAdsManagerObject();
    return true;
}

}  // namespace ts
