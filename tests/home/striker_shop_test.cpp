// The striker skin shop and the not-enough-coins panel on the shipped home screen, and the skin
// a later match draws.

#include "home/striker_shop.h"

#include <string>

#include "home/coin_purse.h"
#include "match/game_manager.h"
#include "pieces/set_marble_material.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

// Works the striker shop through the home screen's own controls and checks both the stored keys
// and what is drawn. An item's place in the list is its skin number. A visible buy control means
// for sale, a visible use control means owned, and the badge sets the skin in use (SELECTED, red)
// apart from one that can be used (USE, yellow). Buying takes coins and sets the skin's lock key
// but leaves the skin in use alone; using a skin is a separate press. The last tests cover the
// panel that opens when coins run short.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.9215686f, 0.0156863f, 1};

class StrikerShopTest : public HomeSceneTest {
  protected:
    ShopItem& item(int skin) {
        GameObject* o = home().shop->itemList->child(skin);
        EXPECT_TRUE(o && o->getComponent<ShopItem>()) << "no shop item " << skin;
        return *o->getComponent<ShopItem>();
    }
    // forSale() and owned() are not opposites: an item showing both controls, or neither, fails
    // both.
    bool forSale(int skin) { return shownSelf(item(skin).buy) && !shownSelf(item(skin).use); }
    bool owned(int skin) { return !shownSelf(item(skin).buy) && shownSelf(item(skin).use); }
    template <class T>
    static bool shownSelf(const Ref<T>& control) {
        // Looks at the control's own switch and not its parents', so items can be checked while
        // the shop panel is closed.
        return control->gameObject().activeSelf();
    }
    std::string badge(int skin) { return item(skin).badgeLabel->text; }
    Color tint(int skin) { return item(skin).badge->color; }
    /// The second start after a fresh install (the first one opens the profile over everything).
    void installed() {
        freshInstall();
        openHome();
    }
    void openShop() {
        tap(home().strikerSkinButton);
        ASSERT_TRUE(shown(home().strikerSkinPanel));
    }
    void expectInUse(int skin) {
        EXPECT_EQ(badge(skin), "SELECTED");
        EXPECT_EQ(tint(skin), kRed);
    }
    void expectUsable(int skin) {
        EXPECT_EQ(badge(skin), "USE");
        EXPECT_EQ(tint(skin), kYellow);
    }
};

TEST_F(StrikerShopTest, AFreshInstallOwnsSkinZeroInUseAndSellsTheRestAtTheirPrices) {
    freshInstall();
    ASSERT_EQ(home().shop->itemList->childCount(), 12);
    const char* labels[] = {"0",    "300", "600",  "1K", "1.5K", "2K",
                            "2.5K", "3K",  "3.5K", "4K", "4.5K", "5K"};
    for (int skin = 0; skin < 12; ++skin) {
        SCOPED_TRACE(skin);
        EXPECT_EQ(item(skin).price->text, labels[skin]);
        EXPECT_EQ(item(skin).skin->spriteName(), "Pictures/Striker" + std::to_string(skin));
        // Skin 0 must be owned and each other skin for sale; both questions share this one check.
        EXPECT_EQ(skin == 0 ? owned(skin) : forSale(skin), true);
    }
    expectInUse(0);
}

TEST_F(StrikerShopTest, BuyingChargesTheShownPriceOnceAndKeepsTheSkinInUse) {
    struct Case {
        int coins, skin, after;
        const char* label;
    };
    // Skin 3 costs 1000, skin 11 costs 5000 and skin 1 costs 300. The last two rows hold exactly
    // the price, so an exact balance must be enough and leave 0.
    const Case cases[] = {{2000, 3, 1000, "1K"}, {5000, 11, 0, "0"}, {300, 1, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        installStore(nullptr);
        installed();
        // Written after the start, replacing the coins a fresh install gives; the purchase must
        // work from the stored balance.
        Prefs::setInt(ResourceManager::Coins, c.coins);
        openShop();
        tap(item(c.skin).buy);
        EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), c.after);
        EXPECT_EQ(home().coinText->text, c.label);
        EXPECT_EQ(Prefs::getInt(ResourceManager::playerLockKey(c.skin)), 1);
        EXPECT_TRUE(owned(c.skin));
        // Buying does not select: skin 0 stays in use until the use control is pressed.
        EXPECT_EQ(Prefs::getInt(ResourceManager::CurrentSelectedStriker), 0);
        expectInUse(0);
        EXPECT_FALSE(shown(home().notEnoughCoinsPanel));
        // A second press (a driver or a double tap) pays nothing more.
        home().shop->buy(c.skin);
        // The first row is the telling one: its remaining 1000 would pay for skin 3 again, so a
        // second charge would show as 0.
        EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), c.after);
    }
}

TEST_F(StrikerShopTest, EverySkinTogetherCostsWhatTheLabelsSay) {
    installed();
    // The sum of the eleven prices: 300 + 600 + 1000 + 1500 + 2000 + 2500 + 3000 + 3500 + 4000 +
    // 4500 + 5000 = 27900. One wrong charge leaves coins over or opens the panel.
    Prefs::setInt(ResourceManager::Coins, 27900);
    openShop();
    for (int skin = 1; skin < 12; ++skin) tap(item(skin).buy);
    for (int skin = 0; skin < 12; ++skin) EXPECT_TRUE(owned(skin)) << skin;
    EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), 0);
    EXPECT_EQ(home().coinText->text, "0");
    EXPECT_FALSE(shown(home().notEnoughCoinsPanel));
}

TEST_F(StrikerShopTest, AShortBalanceOpensTheNotEnoughCoinsPanelAndChangesNothing) {
    struct Case {
        // coins is what is stored and balance what the purse must report. 250 is 50 short of skin
        // 1, and 4999 is a single coin short of skin 11.
        int coins, skin, balance;
    };
    // A negative stored balance (an edited store) counts as none.
    const Case cases[] = {{250, 1, 250}, {4999, 11, 4999}, {-50, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        installStore(nullptr);
        Prefs::setInt(ResourceManager::Coins, c.coins);
        Prefs::setString(ResourceManager::SOUND_EFFECT, "ON");
        laterLaunch();
        openShop();
        // Empties the record, so the check below hears only the refused purchase: the click, then
        // the panel.
        soundNames();
        tap(item(c.skin).buy);
        EXPECT_TRUE(shown(home().notEnoughCoinsPanel));
        EXPECT_EQ(soundNames(),
                  (std::vector<std::string>{"Audio/ButtonClick", "Audio/PanelSound"}));
        EXPECT_EQ(CoinPurse::balance(), c.balance);
        EXPECT_EQ(Prefs::getInt(ResourceManager::playerLockKey(c.skin)), 0);
        EXPECT_TRUE(forSale(c.skin));
    }
}

TEST_F(StrikerShopTest, UsingABoughtSkinMovesTheBadgeAndTheMatchDrawsIt) {
    installed();
    openShop();
    // No coins are set here: the 2000 of a fresh install cover the price of 1000.
    tap(item(3).buy);
    tap(item(3).use);
    EXPECT_EQ(Prefs::getInt(ResourceManager::CurrentSelectedStriker), 3);
    // Two keys hold the choice and must agree; the striker and the slider in the match are checked
    // separately below.
    EXPECT_EQ(Prefs::getInt(ResourceManager::SliderStrikerImg), 3);
    expectInUse(3);
    expectUsable(0);

    // Opened again to show that the badges come from the store and not from the presses just made.
    openHome();
    expectInUse(3);
    expectUsable(0);
    EXPECT_TRUE(owned(3));
    EXPECT_TRUE(forSale(4));

    ASSERT_TRUE(SceneManager::loadScene("VsComputer"));
    // The first step brings the match up; the second gives it a frame to run before its pieces are
    // read.
    engine.step();
    engine.step();
    gameManager* match = gameManager::instance.get();
    ASSERT_NE(match, nullptr);
    auto* skins = GameObject::findObjectOfType<setMarbleMaterial>();
    ASSERT_NE(skins, nullptr);
    auto* striker = match->striker1->child(1)->getComponent<MeshRenderer>();
    ASSERT_NE(striker, nullptr);
    ASSERT_TRUE(striker->sharedMaterial());
    // The skin number is also the index into the match's striker materials, so both sides must
    // list the skins in the same order.
    EXPECT_EQ(striker->sharedMaterial()->name(), skins->strikerMaterials[3]->name());
    auto* slider = match->player1Slider->gameObject().child(1)->child(0)->getComponent<UiImage>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->spriteName(), "Pictures/Striker3");
}

TEST_F(StrikerShopTest, ADamagedStoreKeepsOneSkinInUseAndLeavesUnknownFlagsAlone) {
    struct Case {
        const char* name;
        // inUse and flag5 go into the store; the two fields after them are what the shop must make
        // of it.
        int inUse, flag5;
        int selectedItem;
        bool item5Owned;
    };
    // The list ends at skin 11, so 12 is the first number past it. Both 12 and -3 fall back to
    // skin 0, while skin 5 with its flag at 1 is kept. A flag of 7 does not count as owned.
    const Case cases[] = {
        {"skin in use past the list", 12, 0, 0, false},
        {"negative skin in use", -3, 0, 0, false},
        {"owned skin in use", 5, 1, 5, true},
        {"flag neither 0 nor 1", 0, 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installStore(nullptr);
        // The store is filled by hand, so skin 0 needs its own flag to count as owned.
        Prefs::setInt(ResourceManager::playerLockKey(0), 1);
        Prefs::setInt(ResourceManager::playerLockKey(5), c.flag5);
        Prefs::setInt(ResourceManager::CurrentSelectedStriker, c.inUse);
        laterLaunch();
        expectInUse(c.selectedItem);
        if (c.selectedItem != 0) expectUsable(0);
        EXPECT_EQ(owned(5), c.item5Owned);
        EXPECT_TRUE(forSale(5) || c.item5Owned) << "an unknown flag keeps the template's look";
    }
}

TEST_F(StrikerShopTest, TheCoinAdPaysTwoHundredAndClosesThePanel) {
    Prefs::setInt(ResourceManager::Coins, 100);
    laterLaunch();
    engine.runSeconds(1);  // the rewarded ads load
    // Opened directly, without a refused purchase, since only the ad button matters here.
    home().notEnoughCoinsPanel->setActive(true);
    tap(home().notEnoughCoinsPanel, "Card/WatchAd");
    ASSERT_NE(adOnScreen(), "");
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    // The 100 stored before the launch plus the 200 the ad pays.
    EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), 300);
    EXPECT_EQ(home().coinText->text, "300");
    EXPECT_FALSE(shown(home().notEnoughCoinsPanel));
    EXPECT_TRUE(logged("Get More Coins!"));
}

TEST_F(StrikerShopTest, ARefusedCoinAdRestsTheButtonForOneAndAHalfSeconds) {
    struct Case {
        bool reachable, adsFilled;
        const char* message;
    };
    // No ad ready first: the ad manager outlives the home screen, with what it has loaded.
    const Case cases[] = {{true, false, "ADS NOT AVAILABLE."},
                          {false, true, "NO INTERNET CONNECTION."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        installStore(nullptr);
        Prefs::setInt(ResourceManager::Coins, 100);
        // Has to come before the launch, because the ads are loaded in the second that follows it.
        net.settings().setFill(AdFormat::Rewarded, c.adsFilled);
        laterLaunch();
        engine.runSeconds(1);
        // Cut only after that second, so in the second row an ad could load and the connection
        // alone is the reason for the refusal.
        setReachabilityOverride(c.reachable);
        home().notEnoughCoinsPanel->setActive(true);
        tap(home().notEnoughCoinsPanel, "Card/WatchAd");
        auto& button = control<Button>(home().notEnoughCoinsPanel, "Card/WatchAd");
        auto& message = control<Text>(home().notEnoughCoinsPanel, "Message");
        EXPECT_FALSE(button.interactable);
        EXPECT_EQ(message.text, c.message);
        EXPECT_EQ(adOnScreen(), "");
        // One second and then 0.6 more fall on either side of the 1.5 second rest: still off at
        // 1.0, back on at 1.6.
        engine.runSeconds(1.0);
        EXPECT_FALSE(button.interactable);
        engine.runSeconds(0.6);
        EXPECT_TRUE(button.interactable);
        EXPECT_EQ(message.text, "");
        EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), 100);
        EXPECT_TRUE(shown(home().notEnoughCoinsPanel));
        setReachabilityOverride(true);
    }
}

}  // namespace
}  // namespace ts::test
