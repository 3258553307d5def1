// The child order of the shipped home screen and ad manager is their contract with the driver's
// index paths (ExitPanel/0/1): each path must still find the control the builder hands its
// controller.

#include "app/driver_paths.h"
#include "home/home_scene_fixture.h"
#include "home/profile_panel.h"
#include "home/splash_load.h"
#include "home/striker_shop.h"
#include "services/load_more_games_assets.h"

namespace ts::test {
namespace {

// Compares two routes to the same control: a path of child indices followed by resolvePath(), and
// the reference held by the script that uses the control. The first test fills a table of these
// pairs from the home screen and the ad manager and then checks it row by row; the second loads
// scene 0 and does the same for the splash bar. The comparison is by object identity, so a child
// inserted or moved in a builder fails even if a control of the same type now sits at the old
// path. The pointers are borrowed from the loaded scene, so a table must be used before the scene
// changes.
struct ControlPath {
    std::string path;
    GameObject* control;
};

// Brings both kinds of reference to one type: a GameObject stands for itself, a component for the
// object it sits on. An empty reference to a component gives null instead of being dereferenced,
// so the loop can report the row by its path.
template <class T>
GameObject* objectOf(const Ref<T>& control) {
    if constexpr (std::is_same_v<T, GameObject>)
        return control.get();
    else
        return control ? &control->gameObject() : nullptr;
}

using HomeControlPathsTest = HomeSceneTest;

TEST_F(HomeControlPathsTest, EveryIndexPathFindsTheControlItsControllerUses) {
    freshInstall();
    HomeScript& h = home();
    const HomeControls& c = h.controls;
    // Joins a panel's own path and the indices below it, so the rows don't spell out where the
    // panel hangs. An empty panel reference gives a path such as ?/0/1, which keeps the table from
    // dereferencing it.
    auto under = [](const Ref<GameObject>& panel, const char* indices) {
        return (panel ? pathOf(*panel) : std::string("?")) + "/" + indices;
    };
    auto* games = h.moreGamesPanel->getComponent<LoadMoreGamesAssets>();
    ASSERT_NE(games, nullptr);
    // The first item stands for its whole list: its rows start from its own path and check the
    // layout inside one item.
    GameObject* shopItem = h.shop->itemList->child(0);
    GameObject* pickerItem = h.pickers->player1List->child(0);
    // These must stop the test, as the lines below dereference both items, and the table
    // dereferences the components found on them.
    ASSERT_TRUE(shopItem && pickerItem);
    auto* shop = shopItem->getComponent<ShopItem>();
    auto* picker = pickerItem->getComponent<PickerItem>();
    ASSERT_TRUE(shop && picker);

    // Indices count from 0 at each level: ExitPanel's 0/1 is the second child of its first child,
    // the yes button, and 0/2 is the no button beside it. Some rows nest: the shop item's use
    // control is at 2, its badge at 2/0 and the badge's label at 2/0/0, so a child put in front of
    // the badge breaks the last two together. Not every index has a row; SettingPanel goes from
    // 0/5 to 2.
    const std::vector<ControlPath> table = {
        {"#coinScore/2", objectOf(h.coinText)},
        {under(h.SettingPanel, "0/0"), objectOf(c.settings.sound)},
        {under(h.SettingPanel, "0/1"), objectOf(c.settings.vibrate)},
        {under(h.SettingPanel, "0/2"), objectOf(c.settings.share)},
        {under(h.SettingPanel, "0/3"), objectOf(c.settings.privacy)},
        {under(h.SettingPanel, "0/4"), objectOf(c.settings.rateUs)},
        {under(h.SettingPanel, "0/5"), objectOf(c.settings.version)},
        {under(h.SettingPanel, "2"), objectOf(c.settings.close)},
        {under(h.profilePanel, "0/0/1"), objectOf(c.profile.picture)},
        {under(h.profilePanel, "0/0/2"), objectOf(c.profile.chooseCharacter)},
        {under(h.profilePanel, "0/1"), objectOf(c.profile.nameField)},
        {under(h.profilePanel, "0/2"), objectOf(c.profile.warning)},
        {under(h.profilePanel, "0/3"), objectOf(c.profile.save)},
        {under(h.profilePanel, "2"), objectOf(c.profile.close)},
        {under(h.profilePanel, "3"), objectOf(c.profile.statistics)},
        {under(h.characterPanel, "0/3"), objectOf(c.characterClose)},
        {under(h.characterPanelforP2, "0/3"), objectOf(c.character2Close)},
        {pathOf(*pickerItem) + "/0", objectOf(picker->button)},
        {pathOf(*pickerItem) + "/0/1", objectOf(picker->picture)},
        {under(h.playWithCompPanel, "0/1"), objectOf(c.vsComputer.picture)},
        {under(h.playWithCompPanel, "0/2"), objectOf(c.vsComputer.name)},
        {under(h.playWithCompPanel, "3"), objectOf(c.vsComputer.play)},
        {under(h.playWithCompPanel, "3/0"), objectOf(c.vsComputer.playFee)},
        {under(h.playWithCompPanel, "4"), objectOf(c.vsComputer.notEnoughCoins)},
        {under(h.playWithCompPanel, "5"), objectOf(c.vsComputer.watchAdAndPlay)},
        {under(h.playWithCompPanel, "6"), objectOf(c.vsComputer.message)},
        {under(h.playWithPlayerPanel, "0/1"), objectOf(c.vsPlayer.player1.picture)},
        {under(h.playWithPlayerPanel, "0/2"), objectOf(c.vsPlayer.player1.name)},
        {under(h.playWithPlayerPanel, "0/3"), objectOf(c.vsPlayer.player1.chooseCharacter)},
        {under(h.playWithPlayerPanel, "2/1"), objectOf(c.vsPlayer.player2.picture)},
        {under(h.playWithPlayerPanel, "2/2"), objectOf(c.vsPlayer.player2.name)},
        {under(h.playWithPlayerPanel, "2/3"), objectOf(c.vsPlayer.player2.chooseCharacter)},
        {under(h.playWithPlayerPanel, "3"), objectOf(c.vsPlayer.warning)},
        {under(h.playWithPlayerPanel, "4"), objectOf(c.vsPlayer.play)},
        {under(h.strikerSkinPanel, "0/3"), objectOf(c.shopClose)},
        {pathOf(*shopItem) + "/0/0", objectOf(shop->skin)},
        {pathOf(*shopItem) + "/1", objectOf(shop->buy)},
        {pathOf(*shopItem) + "/1/0/0", objectOf(shop->price)},
        {pathOf(*shopItem) + "/2", objectOf(shop->use)},
        {pathOf(*shopItem) + "/2/0", objectOf(shop->badge)},
        {pathOf(*shopItem) + "/2/0/0", objectOf(shop->badgeLabel)},
        {under(h.notEnoughCoinsPanel, "0/1"), objectOf(c.notEnoughCoins.watchAd)},
        {under(h.notEnoughCoinsPanel, "0/2"), objectOf(c.notEnoughCoins.close)},
        {under(h.notEnoughCoinsPanel, "2"), objectOf(c.notEnoughCoins.message)},
        {under(h.moreGamesPanel, "0/0"), games->moreGamesParentPanel},
        {under(h.moreGamesPanel, "0/1"), objectOf(c.moreGamesClose)},
        {under(h.moreGamesPanel, "2"), objectOf(games->noConnectionNotice)},
        {under(h.rateusPanel, "0/2"), objectOf(c.rateUs.rate)},
        {under(h.rateusPanel, "2"), objectOf(c.rateUs.later)},
        {under(h.updateAppPanel, "0/1"), objectOf(c.update.hardGroup)},
        {under(h.updateAppPanel, "0/1/0"), objectOf(c.update.hardUpdate)},
        {under(h.updateAppPanel, "0/2"), objectOf(c.update.softGroup)},
        {under(h.updateAppPanel, "0/2/0"), objectOf(c.update.later)},
        {under(h.updateAppPanel, "0/2/1"), objectOf(c.update.softUpdate)},
        {under(h.updateAppPanel, "0/3"), objectOf(c.update.message)},
        {under(h.ExitPanel, "0/1"), objectOf(c.exit.yes)},
        {under(h.ExitPanel, "0/2"), objectOf(c.exit.no)},
        {"AdsManager/0", objectOf(AdsManager::instance->idlePanel)},
        {"AdsManager/0/0/0/0", objectOf(AdsManager::instance->idleContinue)},
    };
    for (const ControlPath& row : table) {
        SCOPED_TRACE(row.path);
        // Checked first because a null control would compare equal to a path that resolved to
        // null. It ends the test at once, while a mismatch on the next line lets the remaining
        // rows run.
        ASSERT_NE(row.control, nullptr) << "the builder handed over no control";
        EXPECT_EQ(resolvePath(row.path), row.control);
    }
}

TEST_F(HomeControlPathsTest, TheSplashBarFillIsWhereTheSplashPanelSaysItIs) {
    ASSERT_TRUE(SceneManager::loadScene(0));
    // Runs a frame after the load, before the splash instance is looked up.
    engine.step();
    ASSERT_TRUE(SplashLoad::instance);
    const SplashLoad& splash = *SplashLoad::instance;
    // The panel is dereferenced for its path just below, and an empty progressFill would turn into
    // a null expectation.
    ASSERT_TRUE(splash.SplashScreenPanel && splash.progressFill);
    EXPECT_EQ(resolvePath(pathOf(*splash.SplashScreenPanel) + "/1/1"),
              objectOf(splash.progressFill));
}

}  // namespace
}  // namespace ts::test
