#pragma once
// A headless engine with the simulated ad network and input, running a scene that carries the ad
// manager's object as the game builds it (idle panel as child 0, its continue button at 0/0/0 of
// the panel, the app-open controller on child 1), with release unit identifiers from
// configuration.

#include <gtest/gtest.h>

#include "assets/scenes/ads_manager_builder.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_network_system.h"
#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/net/database_service.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "services/app_open_ad_script.h"

namespace ts::test {

inline constexpr const char* kAdsScene = "AdsTestScene";
inline constexpr const char* kOtherScene = "AdsTestOtherScene";
// Frame steps that sum exactly, so "exactly idleTime seconds" is a frame of its own.
inline constexpr double kStep = 0.125;

inline void buildAdsScene() {
    buildAdsManagerObject();
}

class AdsSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDeviceState();
        setReachabilityOverride(true);
        // These tests set the idle threshold themselves: the remote record must not retune it.
        overrideDatabaseFailure(true);
        const char* ids[][2] = {
            {"settingCloseInterstitial_Id", "rel-setting-close"},
            {"gameBackInterstitial_Id", "rel-game-back"},
            {"startWithComputerInterstitial_Id", "rel-start-computer"},
            {"startwithPlayerInterstitial_Id", "rel-start-player"},
            {"gameWonInterstitial_Id", "rel-game-won"},
            {"gameLoseInterstitial_Id", "rel-game-lose"},
            {"banner_ID", "rel-banner"},
            {"appOpenAd_ID", "rel-app-open"},
        };
        for (auto& [field, value] : ids)
            Config::set(std::string("adUnits.release.") + field, value);
        engine.addSystem(input);
        engine.addSystem(adSystem);
        for (AdFormat f :
             {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Banner, AdFormat::Rewarded}) {
            net.settings().setFill(f, true);
            net.settings().setLoadSeconds(f, 0.5);
        }
        // Build indices of their own: 0 and 1 are the game's splash and home screen.
        SceneManager::registerScene(kAdsScene, 900, buildAdsScene);
        SceneManager::registerScene(kOtherScene, 901, [] { GameObject::create("Something"); });
        SceneManager::loadScene(kAdsScene);
        engine.runFrames(1);
        ASSERT_TRUE(AdsManager::instance);
    }
    void TearDown() override {
        clearDatabaseOverride();
        resetDeviceState();
    }

    AdsManager& manager() { return *AdsManager::instance; }
    AppOpenAdScript& appOpen() { return *manager().appOpenAdScript; }
    GameObject& idlePanel() { return *manager().idlePanel; }
    Button& continueButton() { return *manager().idleContinue; }
    /// Lets every pending load finish and its notice arrive.
    void settle() { engine.runSeconds(1); }
    std::string onScreenUnit() const {
        auto ad = AdNetwork::instance().adOnScreen();
        return ad ? ad->unitId : "";
    }

    Engine engine{EngineOptions{.frameStep = kStep}};
    InputSystem input;
    InputInjector inject{input};
    AdNetworkSystem adSystem;
    AdNetwork& net = AdNetwork::instance();
};

}  // namespace ts::test
