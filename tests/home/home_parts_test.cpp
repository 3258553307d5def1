// The home screen's panels run in components of their own, and the driver's scripts still reach
// them under the controller's names: each name runs the part's own operation or shows its field.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/driver_objects.h"
#include "home/profile_panel.h"
#include "home/settings_panel.h"
#include "home/striker_shop.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

// Works the home controller through names given as strings, then looks at the panels' components,
// their visibility and the stored preferences for the effect. One test runs operations with an
// argument, the other reads and writes fields. Both start from laterLaunch(), and a preference the
// screen should start with is written before it.
class HomePartsTest : public HomeSceneTest {};

TEST_F(HomePartsTest, TheControllersOperationNamesRunThePanelsOwnOperations) {
    // Striker 1 costs 300, so its purchase below must leave 700.
    Prefs::setInt(ResourceManager::Coins, 1000);
    laterLaunch();
    struct Case {
        const char* operation;
        Arg arg;
        std::function<bool()> done;
    };
    // The cases share one home screen and run in order, so earlier effects remain: striker 1 is
    // bought before it is put to use.
    const Case cases[] = {
        {"onClickOfuserProfileButton", Arg{}, [&] { return shown(home().profilePanel); }},
        {"onUsePlayerBtnClk", Arg{3.0},
         [] { return Prefs::getInt(ResourceManager::CurrentSelectedPlayer) == 3; }},
        {"onUsePlayer2BtnClk", Arg{4.0},
         [] { return Prefs::getInt(ResourceManager::CurrentSelectedPlayer2) == 4; }},
        {"onSettingButtonClicked", Arg{}, [&] { return shown(home().SettingPanel); }},
        {"onPurchaseStrikerBtnClk", Arg{1.0},
         [] {
             return Prefs::getInt(ResourceManager::playerLockKey(1)) == 1 &&
                    Prefs::getInt(ResourceManager::Coins) == 700;
         }},
        {"onUseStrikerBtnClk", Arg{1.0},
         [] { return Prefs::getInt(ResourceManager::CurrentSelectedStriker) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Asking done() before as well as after keeps an operation that does nothing from passing.
        ASSERT_FALSE(c.done()) << "already the case before the operation";
        EXPECT_TRUE(runComponentOperation(home(), c.operation, c.arg));
        engine.step();
        EXPECT_TRUE(c.done());
    }
}

TEST_F(HomePartsTest, TheControllersFieldNamesShowAndSetThePanelsOwnFields) {
    laterLaunch();
    const nlohmann::json listed = componentFields(home());
    EXPECT_EQ(listed["contentSceneObj"], componentFields(*home().pickers)["contentSceneObj"]);
    EXPECT_EQ(listed["StrikercontentObj"], componentFields(*home().shop)["StrikercontentObj"]);
    EXPECT_EQ(listed["settingSprites"][1], "Pictures/IconSoundOff");
    EXPECT_EQ(listed["strikerSkinPrice"][3], 1000);

    // The part's field has another name, player2ItemCount, so this shows that the write reaches
    // the part itself.
    setComponentField(home(), "contentChildCount2", 5);
    EXPECT_EQ(home().pickers->player2ItemCount, 5);
    setComponentField(home(), "contentChildOfStrikerCount", 7);
    EXPECT_EQ(home().shop->itemCount, 7);
}

}  // namespace
}  // namespace ts::test
