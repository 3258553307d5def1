// The rewarded placements of the ad manager: their identifiers, requests and notices, the muted
// game while one shows, which placements a close reloads, and the paths that need no match.

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/store/store_service.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "tests/services/ads_scene_fixture.h"

namespace ts::test {
namespace {

// Serve both as keys in the configuration file and as the list the count of identifiers is checked
// against; a further placement needs an entry here and a higher count.
constexpr const char* kRewardedFields[] = {"victory3XReward_ID", "playWithReward_ID",
                                           "getMoreCoinReward_ID"};

// A typical test shows an ad, ends it through net.closeAd, whose argument says whether the reward
// was earned, and steps one frame so the manager handles the close. Comparing the held ads before
// and after then tells which placements were reloaded.
class RewardedAdsTest : public AdsSceneTest {
  protected:
    void SetUp() override {
        // The identifiers must be set before the base SetUp, because the manager takes them while
        // the scene starts. Distinct values let onScreenUnit tell which placement is showing.
        Config::set("adUnits.release.victory3XReward_ID", "rel-victory");
        Config::set("adUnits.release.playWithReward_ID", "rel-play");
        Config::set("adUnits.release.getMoreCoinReward_ID", "rel-coin");
        // Longer than an ad stays up in these tests, so the argument of closeAd and not elapsed
        // time decides whether the reward is earned.
        net.settings().setEarnAfterSeconds(AdFormat::Rewarded, 30);
        // Two marks: startFrom also covers the loads made during start-up, while logFrom below
        // leaves them out, so logged() sees what the test itself caused.
        startFrom = Log::lineCount();
        AdsSceneTest::SetUp();
        settle();
        logFrom = Log::lineCount();
    }

    // Holds the ads by value, so they can still be compared once the manager has put others in
    // their place.
    struct Held {
        RewardedAd victory, play, coin;
    };
    // Dereferences all three placements, so each must hold an ad when this is called.
    Held held() {
        return {*manager().victory3XReward, *manager().playWithReward,
                *manager().getMoreCoinReward};
    }
    /// Which of the three placements hold a different ad than `before`.
    std::vector<bool> replaced(const Held& before) {
        // The order is victory, play, coin: {false, true, false} means that just the play
        // placement got a new ad.
        return {!manager().victory3XReward->sameAd(before.victory),
                !manager().playWithReward->sameAd(before.play),
                !manager().getMoreCoinReward->sameAd(before.coin)};
    }
    bool logged(std::string_view text) const { return Log::contains(text, logFrom); }

    std::size_t startFrom = 0, logFrom = 0;
};

TEST_F(RewardedAdsTest, StartUpLoadsTheThreePlacementsOnTheirReleaseIdentifiers) {
    EXPECT_EQ(manager().victory3XReward_ID, "rel-victory");
    EXPECT_EQ(manager().playWithReward_ID, "rel-play");
    EXPECT_EQ(manager().getMoreCoinReward_ID, "rel-coin");
    ASSERT_TRUE(manager().victory3XReward && manager().playWithReward &&
                manager().getMoreCoinReward);
    EXPECT_EQ(manager().victory3XReward->unitId(), "rel-victory");
    EXPECT_EQ(manager().playWithReward->unitId(), "rel-play");
    EXPECT_EQ(manager().getMoreCoinReward->unitId(), "rel-coin");
    EXPECT_TRUE(manager().victory3XReward->isLoaded());
    EXPECT_TRUE(manager().playWithReward->isLoaded());
    EXPECT_TRUE(manager().getMoreCoinReward->isLoaded());
    EXPECT_TRUE(Log::contains("reward request", startFrom));
    EXPECT_TRUE(Log::contains("HandleRewardedAdLoaded event received", startFrom));
}

// Reads the shipped file itself rather than Config, where the fixture above puts its own
// identifiers.
TEST(RewardedAdsConfigTest, ReleaseSetNamesEveryRewardedPlacementAndTheTestSetSharesOne) {
    std::ifstream file(Resources::directory() / "config" / "default.json");
    ASSERT_TRUE(file) << "default configuration not found";
    const nlohmann::json units = nlohmann::json::parse(file).at("adUnits");
    std::set<std::string> ids;
    for (const char* field : kRewardedFields) {
        // Asserted first, because indexing a const json object with a missing key is undefined.
        // The set then drops duplicates, so two placements sharing an identifier would leave 2
        // instead of 3.
        ASSERT_TRUE(units.at("release").contains(field)) << field;
        ids.insert(units["release"][field].get<std::string>());
    }
    EXPECT_EQ(ids.size(), 3u) << "each placement has its own release identifier";
    EXPECT_TRUE(units.at("test").contains("rewarded"));
}

TEST_F(RewardedAdsTest, GameIsMutedWhileAnAdShowsAndAnEarlyCloseReloadsAllThree) {
    manager().ShowGetMoreCoinRewardAD("GetMoreCoin");
    EXPECT_EQ(onScreenUnit(), "rel-coin");
    // The sound goes off within the show call, before any frame has run; the opening event is
    // checked after a step.
    EXPECT_EQ(AudioListener::volume(), 0);
    engine.step();
    EXPECT_TRUE(logged("HandleRewardedAdOpening event received"));
    // Set by hand so that the close can be seen to clear it.
    appOpen().isAdsShow = true;
    const Held before = held();
    ASSERT_TRUE(net.closeAd(false));
    engine.step();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(appOpen().isAdsShow);
    EXPECT_FALSE(appOpen().appOpenAd);
    // A close without the reward reloads every placement, unlike a rewarded close, which replaces
    // just the one that was shown.
    EXPECT_EQ(replaced(before), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(logged("coin reward earned")) << "no payout was attempted";
}

// The show call mutes first and the failure is handled in the next frame, so the volume is read on
// both sides of the step. A failed show must not start the match either.
TEST_F(RewardedAdsTest, FailedShowRestoresTheSoundAndReloadsAllThree) {
    net.settings().setFailToShow(AdFormat::Rewarded, true);
    const Held before = held();
    manager().showAdsPlayWithReward("PlayWithAD");
    EXPECT_EQ(AudioListener::volume(), 0);
    engine.step();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(replaced(before), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(SceneManager::isLoading());
}

TEST_F(RewardedAdsTest, RewardedCloseRunsThePlacementsRewardAndReloadsOnlyThatOne) {
    const Held before = held();
    manager().showAdsPlayWithReward("PlayWithAD");
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    EXPECT_TRUE(manager().isAdshowed);
    // Other tests may have registered a stand-in "VsComputer"; either way the match was asked for.
    EXPECT_TRUE(logged("scene \"VsComputer\" is not in the build") ||
                (SceneManager::isLoading() && SceneManager::isRegistered("VsComputer")));
    EXPECT_EQ(replaced(before), (std::vector<bool>{false, true, false}));
}

// A watched ad adds 200: 1000 becomes 1200. From 2147483600 the sum would pass the largest 32-bit
// int, so the balance stops at 2147483647, a gain of 47, and the label cuts 2.147 to 2.14 instead
// of rounding up. An early close leaves balance, label and panel as they were.
TEST_F(RewardedAdsTest, AWatchedCoinAdPaysTheHomeScreenAndAnEarlyCloseDoesNot) {
    struct Case {
        const char* name;
        bool earned;
        int balance;
        int expected;
        const char* label;
    };
    const Case cases[] = {
        {"watched", true, 1000, 1200, "1.2K"},
        {"watched on a full purse", true, 2147483600, 2147483647, "2.14B"},
        {"closed early", false, 1000, 1000, "1K"},
    };
    installStore(nullptr);
    GameObject& home = GameObject::create("Home");
    HomeScript& script = home.addComponent<HomeScript>();
    script.coinText = &GameObject::create("Coins", &home).addComponent<Text>();
    script.notEnoughCoinsPanel = &GameObject::create("NotEnoughCoins", &home);
    // The frame lets the new script start; the payout reaches the home screen through
    // HomeScript::instance, which the next line checks.
    engine.step();
    ASSERT_EQ(HomeScript::instance.get(), &script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::setInt(ResourceManager::Coins, c.balance);
        script.coinText->text = HomeScript::FormatNumber(c.balance);
        // Opened anew for each case, since a paid close hides it.
        script.notEnoughCoinsPanel->setActive(true);
        manager().ShowGetMoreCoinRewardAD("GetMoreCoin");
        ASSERT_EQ(onScreenUnit(), "rel-coin");
        ASSERT_TRUE(net.closeAd(c.earned));
        engine.step();
        EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), c.expected);
        EXPECT_EQ(script.coinText->text, c.label);
        EXPECT_EQ(script.notEnoughCoinsPanel->activeSelf(), !c.earned);
        // The close started a new load; it has to finish before the next case can show a coin ad.
        settle();
    }
    installStore(nullptr);
}

// The method picks the ad that is shown, but the name passed to it picks the reward at the close.
// With an unknown name even an earned close neither pays nor reloads.
TEST_F(RewardedAdsTest, UnknownPlacementNameOnCloseIsLoggedAndNothingIsReloaded) {
    manager().showVictory3XRewardAD("Somewhere");
    EXPECT_EQ(onScreenUnit(), "rel-victory");
    const Held before = held();
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    EXPECT_TRUE(logged("Incorrect Ads Type"));
    EXPECT_EQ(replaced(before), (std::vector<bool>{false, false, false}));
}

// This scene has no match to pay into, so the earned reward ends in a log line; the second text
// must stay absent because it belongs to a payout.
TEST_F(RewardedAdsTest, VictoryRewardWithoutAMatchControllerIsReportedNotPaid) {
    manager().showVictory3XRewardAD("Victory3X");
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    EXPECT_TRUE(logged("nothing paid"));
    EXPECT_FALSE(logged("Get Reward by watching Ad!"));
}

TEST_F(RewardedAdsTest, UnavailablePlacementsStartAnotherLoad) {
    net.settings().setFill(AdFormat::Rewarded, false);
    // Replaces the ads loaded at start-up with requests that get no fill, so no placement has
    // anything to show.
    manager().LoadAllReward();
    settle();
    // Taken after those failed loads, so a difference further down comes from the show calls.
    // Victory is never asked for and keeps its ad.
    const Held before = held();
    manager().showAdsPlayWithReward("PlayWithAD");
    EXPECT_TRUE(logged("reward fail"));
    manager().ShowGetMoreCoinRewardAD("GetMoreCoin");
    // The name is recorded even though nothing could be shown.
    EXPECT_EQ(manager().currentVideoAdsType, "GetMoreCoin");
    EXPECT_EQ(onScreenUnit(), "");
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(replaced(before), (std::vector<bool>{false, true, true}));
    engine.runSeconds(2);
    EXPECT_EQ(SceneManager::activeSceneName(), kAdsScene)
        << "no home screen here to start the match from";
}

}  // namespace
}  // namespace ts::test
