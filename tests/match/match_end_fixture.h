#pragma once
// A shipped match scene with the ad manager beside it and ads that load within half a second.

#include <gtest/gtest.h>

#include <string>

#include "assets/scenes/ads_manager_builder.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_network_system.h"
#include "engine/core/scene_registry.h"
#include "match/turn_steps.h"
#include "platform/log.h"
#include "scenes/built_scene_fixture.h"
#include "services/ads_manager.h"

namespace ts::test {

inline constexpr const char* kHomeNotInBuild =
    "scene \"HomeScene\" is not in the build; load ignored";

class MatchEndTest : public MatchSceneTest {
  protected:
    const char* sceneName() const override { return "VsComputer"; }

    AdNetworkSystem adSystem;
    AdNetwork& net = AdNetwork::instance();

    void SetUp() override {
        // What a refused home load does is tested here: a build without the home screen.
        forgetScene("HomeScene");
        MatchSceneTest::SetUp();
        engine.addSystem(adSystem);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            net.settings().setFill(f, true);
            net.settings().setLoadSeconds(f, 0.5);
        }
        net.settings().setEarnAfterSeconds(AdFormat::Rewarded, 30);
        buildAdsManagerObject();
        Prefs::setInt("coin", 1000);
        Prefs::setInt("RateUsShow", 2);
        // Past the match's silent first second, with every ad loaded.
        engine.runSeconds(1.1);
        ASSERT_TRUE(AdsManager::instance);
        takePlayedSounds();
        logFrom = Log::lineCount();
    }
    void TearDown() override {
        engine.removeSystem(adSystem);
        MatchSceneTest::TearDown();
    }

    Button& tripleButton() { return *gm->view.victory.tripleReward; }
    std::string message() { return gm->view.victory.message->text; }
    AdsManager& ads() { return *AdsManager::instance; }
    bool homeLoadAsked() const { return Log::contains(kHomeNotInBuild, logFrom); }
    /// Loads of "HomeScene" asked for since SetUp (each refused: this build has no home scene).
    int homeLoadsAsked() const {
        int n = 0;
        for (const std::string& line : Log::linesSince(logFrom))
            n += line.find(kHomeNotInBuild) != std::string::npos;
        return n;
    }
    int coins() const { return Prefs::getInt("coin"); }

    /// Player 1 collects its ninth marble against the computer with the board at rest.
    void winAgainstComputer() {
        for (int k = 0; k < 9; ++k) gm->creditedMarbles1.emplace_back(&marbleBody(k));
        settleWithoutShot(*gm);
        engine.runFrames(1);
        ASSERT_TRUE(gm->victoryPanel->activeSelf());
        ASSERT_TRUE(tripleButton().gameObject().activeSelf());
        takePlayedSounds();
    }
    /// Names of the clips played since the last call.
    std::vector<std::string> clipsPlayed() {
        std::vector<std::string> out;
        for (const PlayedSound& s : takePlayedSounds()) out.push_back(s.clip);
        return out;
    }

    std::size_t logFrom = 0;
};

}  // namespace ts::test
