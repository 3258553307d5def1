// The statistics card on the real home screen: reached from the profile panel, it shows the
// stored figures, and the figures stored since it last opened when it opens again.

#include <gtest/gtest.h>

#include "home/statistics.h"
#include "home_scene_fixture.h"

namespace ts {
namespace {

class StatisticsCardTest : public test::HomeSceneTest {
  protected:
    std::string value(GameObject& panel, int figure) {
        return control<Text>(Ref<GameObject>(panel), {0, figure, 1}).text;
    }
};

TEST_F(StatisticsCardTest, TheProfilePanelOpensACardWithTheStoredFigures) {
    // A distinct value under every key, so a label showing another key's figure is caught.
    const int stored[] = {41, 17, 9, 4, 233, 12, 123456, 3, 8};
    for (std::size_t i = 0; i < Statistics::keys.size(); ++i)
        Prefs::setInt(Statistics::keys[i], stored[i]);
    Prefs::setString(ResourceManager::SOUND_EFFECT, "ON");
    laterLaunch();
    tap(home().userProfileButton);
    ASSERT_TRUE(shown(home().profilePanel));
    takePlayedSounds();

    tap(home().profilePanel, "Statistics");
    GameObject* panel = GameObject::find("StatisticsPanel");
    ASSERT_NE(panel, nullptr) << "the statistics card did not open";
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"Audio/ButtonClick", "Audio/PanelSound"}));
    const char* expected[] = {"41", "17", "9", "4", "233", "12", "123K", "3", "8"};
    for (int i = 0; i < int(std::size(expected)); ++i)
        EXPECT_EQ(value(*panel, i), expected[i]) << i;

    tap(Ref<GameObject>(*panel), "Close");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(shown(home().profilePanel)) << "closing the card goes back to the profile";

    Prefs::setInt("Stats.Fouls", 13);
    tap(home().profilePanel, "Statistics");
    EXPECT_EQ(value(*panel, 5), "13");
}

}  // namespace
}  // namespace ts
