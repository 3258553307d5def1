// The home screen's side of the rewarded coin ad on the shipped "HomeScene": with no ad ready
// the not-enough-coins panel refuses for a moment, pays nothing and asks for a new ad.

#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

class HomeRewardedTest : public HomeSceneTest {};

TEST_F(HomeRewardedTest, NoCoinAdReadyRefusesForOneAndAHalfSecondsAndLoadsAnother) {
    Prefs::setInt(ResourceManager::Coins, 100);
    net.settings().setFill(AdFormat::Rewarded, false);
    laterLaunch();
    engine.runSeconds(1);  // every rewarded load has failed
    net.settings().setFill(AdFormat::Rewarded, true);
    const RewardedAd before = *AdsManager::instance->getMoreCoinReward;
    home().notEnoughCoinsPanel->setActive(true);
    tap(home().notEnoughCoinsPanel, "Card/WatchAd");
    Button& button = control<Button>(home().notEnoughCoinsPanel, "Card/WatchAd");
    Text& message = control<Text>(home().notEnoughCoinsPanel, "Message");
    EXPECT_EQ(adOnScreen(), "");
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(message.text, "ADS NOT AVAILABLE.");
    EXPECT_FALSE(AdsManager::instance->getMoreCoinReward->sameAd(before))
        << "a new ad is asked for";
    engine.runSeconds(1.4);
    EXPECT_FALSE(button.interactable);
    engine.runSeconds(0.2);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(message.text, "");
    EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), 100);
    EXPECT_TRUE(shown(home().notEnoughCoinsPanel));

    // The new ad has loaded by now: the next press shows it and a watched ad pays.
    tap(home().notEnoughCoinsPanel, "Card/WatchAd");
    ASSERT_NE(adOnScreen(), "");
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), 300);
    EXPECT_FALSE(shown(home().notEnoughCoinsPanel));
}

}  // namespace
}  // namespace ts::test
