/*
 * Fills the striker skin list, sells skins and records the one in use. A skin's number is its
 * child index in the list, and the same number picks its picture, price and stored ownership flag.
 * buildStrikerList has to run before the methods that walk the list. Buying sets a flag and using
 * stores the number, and CheckPlayerlock redraws the items from those stored values.
 */
#include <algorithm>
#include <exception>

#include "home/coin_purse.h"
#include "home/home_ads.h"
#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using namespace home_screen;

constexpr Color kSelectedTint{1, 0, 0, 1};
constexpr Color kUseTint{1, 0.9215686f, 0.0156863f, 1};

}  // namespace

ShopItem* HomeScript::shopItem(int skin) const {
    GameObject* item = StrikercontentObj ? StrikercontentObj->child(skin) : nullptr;
    return item ? item->getComponent<ShopItem>() : nullptr;
}

void HomeScript::showOwned(ShopItem* item, bool owned) {
    if (!item) return;
    show(item->buy, !owned);
    show(item->use, owned);
}

void HomeScript::showBadge(ShopItem* item, bool inUse) {
    if (!item) return;
    if (item->badge) item->badge->color = inUse ? kSelectedTint : kUseTint;
    if (item->badgeLabel) item->badgeLabel->text = inUse ? "SELECTED" : "USE";
}

void HomeScript::buildStrikerList() {
    if (!StrikercontentObj || !contentChildOfStriker) return;
    int count = contentChildOfStrikerCount;
    // Each item needs both a price and a picture. With 5 items asked for, 4 prices and 6 pictures,
    // `most` is 4 and one item is left out.
    const int most = std::min(int(strikerSkinPrice.size()), int(strikers.size()));
    if (count > most) {
        Log::warning("strikers: more shop items than skins; the extra ones are left out");
        count = most;
    }
    for (int i = 0; i < count; ++i) {
        // The list must be empty beforehand: the click handlers pass `i`, and shopItem later reads
        // child `i`. A copy without a ShopItem still takes up its index, so later numbers stay
        // aligned.
        GameObject& copy = GameObject::instantiate(*contentChildOfStriker, StrikercontentObj.get());
        auto* item = copy.getComponent<ShopItem>();
        if (!item) continue;
        if (item->skin) item->skin->sprite = strikers[std::size_t(i)];
        if (item->price) item->price->text = FormatNumber(strikerSkinPrice[std::size_t(i)]);
        if (item->buy)
            ButtonExtension::AddEventListener(*item->buy, i,
                                              [this](int skin) { onPurchaseStrikerBtnClk(skin); });
        if (item->use)
            ButtonExtension::AddEventListener(*item->use, i,
                                              [this](int skin) { onUseStrikerBtnClk(skin); });
    }
}

// Writes the starting state, with skin 0 owned and the others locked. It overwrites the flags of
// skins already bought, so it belongs to first-time setup, after the list is built.
void HomeScript::initialiseStrikerShop() {
    if (!StrikercontentObj) return;
    for (int i = 0; i < StrikercontentObj->childCount(); ++i) {
        ShopItem* item = shopItem(i);
        const bool first = i == 0;
        Prefs::setInt(ResourceManager::playerLockKey(i), first ? 1 : 0);
        showOwned(item, first);
        if (first) showBadge(item, true);
    }
}

void HomeScript::CheckPlayerlock() {
    if (!StrikercontentObj) return;
    const int items = StrikercontentObj->childCount();
    int inUse = Prefs::getInt(ResourceManager::CurrentSelectedStriker);
    // The match draws skin 0 for a skin number it has no picture for; the shop agrees.
    if (inUse < 0 || inUse >= items) inUse = 0;
    for (int i = 0; i < items; ++i) {
        ShopItem* item = shopItem(i);
        const int flag = Prefs::getInt(ResourceManager::playerLockKey(i));
        // A flag other than 0 or 1 leaves the item as it was drawn.
        if (flag == 1) {
            showOwned(item, true);
            showBadge(item, i == inUse);
        } else if (flag == 0) {
            showOwned(item, false);
        }
    }
}

void HomeScript::onPurchaseStrikerBtnClk(int selectedStriker) {
    playSound("ButtonClick");
    ShopItem* item = shopItem(selectedStriker);
    Text* priceLabel = item ? item->price.get() : nullptr;
    if (!priceLabel) return;
    int price = 0;
    try {
        // The label is the source of the price, so the player pays the amount shown: "1.5K" reads
        // back as 1500. The call also overwrites `lastParsedCoins`.
        price = reverseFormatNumber(priceLabel->text);
    } catch (const std::exception&) {
        Log::warning("skin " + std::to_string(selectedStriker) + ": unreadable price \"" +
                     priceLabel->text + "\"; nothing bought");
        return;
    }
    // An active buy button stands for "not owned yet". showOwned hides it after a purchase, so a
    // repeated call cannot charge twice.
    if (!item->buy || !item->buy->gameObject().activeSelf()) return;
    if (CoinPurse::balance() < price) {
        playSound("PanelSound");
        show(notEnoughCoinsPanel, true);
        return;
    }
    {
        // The charge and the skin are saved together.
        PrefsBatch purchase;
        // The flag is set only after the charge succeeds; a refused charge leaves the skin locked.
        if (!CoinPurse::charge(price)) return;
        Prefs::setInt(ResourceManager::playerLockKey(selectedStriker), 1);
    }
    if (coinText) coinText->text = FormatNumber(CoinPurse::balance());
    showOwned(item, true);
}

void HomeScript::onUseStrikerBtnClk(int selectStriker) {
    playSound("ButtonClick");
    {
        PrefsBatch together;
        Prefs::setInt(ResourceManager::CurrentSelectedStriker, selectStriker);
        Prefs::setInt(ResourceManager::SliderStrikerImg, selectStriker);
    }
    // Has to follow the writes, because it reads the selected skin back from the store to move the
    // SELECTED badge.
    CheckPlayerlock();
}

void HomeScript::watchAdAndgetMorecoins() {
    Log::info("Get More Coins!");
    if (!Device::networkReachable()) {
        refuseCoinAd("NO INTERNET CONNECTION.");
        return;
    }
    if (HomeAds* ads = HomeAds::live()) {
        ads->showGetMoreCoinReward();
    } else {
        Log::warning("coin ad asked for with no ad manager");
        refuseCoinAd("ADS NOT AVAILABLE.");
    }
}

}  // namespace ts
