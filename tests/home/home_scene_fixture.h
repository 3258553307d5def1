#pragma once
// The game's own "HomeScene" in a headless engine: the shipped scenes registered as the game
// registers them, the ad manager built as the game builds it (rewarded and interstitial ads
// filled, loaded in half a second), an in-memory store, a fixed seed, reachable network, sounds
// recorded, and the screen drawn at 450 x 800 (the canvas's shape) so that screenshots and finger
// presses work as on a phone.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "assets/scenes/ads_manager_builder.h"
#include "assets/scenes/scenes.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_network_system.h"
#include "engine/core/config_file.h"
#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "tests/support/headless_rig.h"

namespace ts::test {

/// Constructed before the rig, which runs it between the UI and drawing.
struct AdSystemHolder {
    AdNetworkSystem adSystem;
};

class HomeSceneTest : public ::testing::Test, protected AdSystemHolder, protected HeadlessRig {
  protected:
    HomeSceneTest() : HeadlessRig({&adSystem}) {
        installStore(nullptr);
        resetDeviceState();
        resetSoundState();
        setReachabilityOverride(true);
        loadConfigFile(Resources::directory() / "config" / "default.json");
        for (AdFormat f :
             {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Banner, AdFormat::Rewarded}) {
            net.settings().setFill(f, true);
            net.settings().setLoadSeconds(f, 0.5);
        }
        registerScenes();
    }
    ~HomeSceneTest() override {
        engine.clearWorld();
        installStore(nullptr);
        resetDeviceState();
        resetSoundState();
    }

    /// The keys a launch's splash leaves behind: started once, `launches` launches counted (a
    /// fresh install's splash counts two), the launch-count prompt not shown yet.
    static void launch(int launches = 2) {
        Prefs::setInt(ResourceManager::SplashScreen, 1);
        Prefs::setInt(ResourceManager::GameOpenCounter, launches);
        Prefs::setInt(ResourceManager::OpenRateUs, 0);
    }
    /// Opens the game's home screen: the ad manager first (the splash builds it), then
    /// "HomeScene" and its first frame.
    void openHome() {
        if (!AdsManager::instance) buildAdsManagerObject();
        startLogFrom = Log::lineCount();
        ASSERT_TRUE(SceneManager::loadScene("HomeScene"));
        engine.step();
        ASSERT_EQ(SceneManager::activeSceneName(), "HomeScene");
        ASSERT_TRUE(HomeScript::instance);
        logFrom = Log::lineCount();
    }
    /// A fresh install's first home screen.
    void freshInstall() {
        launch();
        openHome();
    }
    /// A later launch's home screen: the first-run setup ran before.
    void laterLaunch(int launches = 3) {
        Prefs::setInt(ResourceManager::IsGameLoadedFirst, 1);
        launch(launches);
        openHome();
    }
    /// The unit identifier of the full-screen ad showing now ("" when none).
    std::string adOnScreen() const {
        auto ad = AdNetwork::instance().adOnScreen();
        return ad ? ad->unitId : "";
    }
    /// An interstitial covers the screen (the ad manager's one slot holds whichever placement
    /// loaded last, so its unit says little).
    bool interstitialOnScreen() const {
        auto ad = AdNetwork::instance().adOnScreen();
        return ad && ad->format == AdFormat::Interstitial;
    }

    HomeScript& home() { return *HomeScript::instance; }
    /// The object at `path` of child indices below `root`; fails the test when there is none.
    GameObject& at(const Ref<GameObject>& root, std::initializer_list<int> path = {}) {
        GameObject* o = root.get();
        for (int index : path) o = o ? o->child(index) : nullptr;
        EXPECT_NE(o, nullptr) << "no object at that path";
        return o ? *o : *root;
    }
    template <class T>
    T& control(const Ref<GameObject>& root, std::initializer_list<int> path = {}) {
        T* c = at(root, path).getComponent<T>();
        EXPECT_NE(c, nullptr) << "no such control at that path";
        return *c;
    }
    /// Presses the button at `path` with a finger at its centre, as a player would, and runs the
    /// frame; fails when that point would press something else.
    void tap(const Ref<GameObject>& root, std::initializer_list<int> path = {}) {
        GameObject& o = at(root, path);
        ASSERT_TRUE(o.activeInHierarchy()) << o.path() << " is hidden";
        auto* rect = o.getComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        rect->forceLayout();
        const Vec2 point = rect->screenRect().center();
        inject.pointerDown(point);
        engine.step();
        inject.pointerUp(point);
        engine.step();
    }
    /// Presses `control`, as tap(root, path) does.
    template <class T>
    void tap(const Ref<T>& control) {
        ASSERT_TRUE(control) << "the scene has no such control";
        tap(Ref<GameObject>(&control->gameObject()));
    }
    /// The object at `path` of child names below `root` ("Card/Yes"); fails the test when there
    /// is none.
    GameObject& named(const Ref<GameObject>& root, std::string_view path) {
        GameObject* o = root.get();
        while (o && !path.empty()) {
            const std::size_t cut = path.find('/');
            o = o->findChild(path.substr(0, cut));
            path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        }
        EXPECT_NE(o, nullptr) << "no object at that path";
        return o ? *o : *root;
    }
    void tap(const Ref<GameObject>& root, std::string_view path) { tap(&named(root, path)); }
    GameObject& at(const Ref<GameObject>& root, std::string_view path) { return named(root, path); }
    GameObject& at(const Ref<GameObject>& root, const char* path) { return named(root, path); }
    template <class T>
    T& control(const Ref<GameObject>& root, std::string_view path) {
        T* c = named(root, path).getComponent<T>();
        EXPECT_NE(c, nullptr) << "no such control at that path";
        return *c;
    }
    template <class T>
    T& control(const Ref<GameObject>& root, const char* path) {
        return control<T>(root, std::string_view(path));
    }
    void tap(const Ref<GameObject>& root, const char* path) { tap(root, std::string_view(path)); }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool shown(const Ref<T>& control) {
        return control && control->gameObject().activeInHierarchy();
    }
    std::vector<std::string> soundNames() {
        std::vector<std::string> names;
        for (const PlayedSound& s : takePlayedSounds()) names.push_back(s.clip);
        return names;
    }
    bool logged(std::string_view text) const { return Log::contains(text, logFrom); }

    AdNetwork& net = AdNetwork::instance();
    std::size_t logFrom = 0;       ///< the log after the home screen's start
    std::size_t startLogFrom = 0;  ///< the log before the home screen's start
};

}  // namespace ts::test
