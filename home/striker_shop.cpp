/*
 * Builds the list of striker skins and handles buying and using them. buildList has to come first,
 * because firstRun, showOwnership and the presses find a skin by its position among the list's
 * children. Ownership is a stored flag per skin and the skin in use is a stored number; the
 * buttons and badges are drawn from these. A purchase goes from the price label through the coin
 * purse to the flag, while the coin ad either goes to the ads object or is refused with a message.
 */
#include "home/striker_shop.h"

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
#include "platform/member_table.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using namespace home_screen;

constexpr Color kSelectedTint{1, 0, 0, 1};
constexpr Color kUseTint{1, 0.9215686f, 0.0156863f, 1};

/// Shop item `item` as owned (use button) or for sale (buy button).
void showOwned(ShopItem* item, bool owned) {
    // A missing item is ignored, so callers can pass the result of item() unchecked.
    if (!item) return;
    show(item->buy, !owned);
    show(item->use, owned);
}

/// The use button's badge of `item`: "SELECTED" in red, or "USE" in yellow.
void showBadge(ShopItem* item, bool inUse) {
    if (!item) return;
    if (item->badge) item->badge->color = inUse ? kSelectedTint : kUseTint;
    if (item->badgeLabel) item->badgeLabel->text = inUse ? "SELECTED" : "USE";
}

}  // namespace

// The skin number is the child's position, so the copies must keep the order in which buildList
// made them. A missing list, child or ShopItem part gives nullptr.
ShopItem* StrikerShop::item(int skin) const {
    GameObject* copy = itemList ? itemList->child(skin) : nullptr;
    return copy ? copy->getComponent<ShopItem>() : nullptr;
}

// Each call adds a further set of copies to the list, and positions past the first set would no
// longer be skin numbers.
void StrikerShop::buildList() {
    if (!itemList || !itemTemplate || !home) return;
    const PictureList& strikers = home->strikers;
    int count = itemCount;
    // The shorter of the two lists sets the limit: with 12 prices and 10 pictures, an itemCount of
    // 15 is cut to 10.
    const int most = std::min(int(prices.size()), int(strikers.size()));
    if (count > most) {
        Log::warning("strikers: more shop items than skins; the extra ones are left out");
        count = most;
    }
    for (int i = 0; i < count; ++i) {
        GameObject& copy = GameObject::instantiate(*itemTemplate, itemList.get());
        auto* shopItem = copy.getComponent<ShopItem>();
        // A copy without the part stays in the list, so the items after it keep their positions.
        if (!shopItem) continue;
        if (shopItem->skin) shopItem->skin->sprite = strikers[std::size_t(i)];
        // buy reads the price back from this text, so it must stay in a form that
        // reverseFormatNumber understands.
        if (shopItem->price)
            shopItem->price->text = HomeScript::FormatNumber(prices[std::size_t(i)]);
        // The press carries the skin number of its item. The listener holds a plain pointer to
        // this shop, so the shop must outlive the buttons.
        if (shopItem->buy)
            ButtonExtension::AddEventListener(*shopItem->buy, i, [this](int skin) { buy(skin); });
        if (shopItem->use)
            ButtonExtension::AddEventListener(*shopItem->use, i, [this](int skin) { use(skin); });
    }
}

// Writes the lock flag of every item in the list, so running it on a store with purchases would
// put the bought skins up for sale again.
void StrikerShop::firstRun() {
    if (!itemList) return;
    for (int i = 0; i < itemList->childCount(); ++i) {
        ShopItem* shopItem = item(i);
        const bool first = i == 0;
        Prefs::setInt(ResourceManager::playerLockKey(i), first ? 1 : 0);
        showOwned(shopItem, first);
        if (first) showBadge(shopItem, true);
    }
}

void StrikerShop::showOwnership() {
    if (!itemList) return;
    const int items = itemList->childCount();
    int inUse = Prefs::getInt(ResourceManager::CurrentSelectedStriker);
    // The match draws skin 0 for a skin number it has no picture for; the shop agrees.
    if (inUse < 0 || inUse >= items) inUse = 0;
    for (int i = 0; i < items; ++i) {
        ShopItem* shopItem = item(i);
        const int flag = Prefs::getInt(ResourceManager::playerLockKey(i));
        // 1 means owned and 0 for sale; an item with another value keeps its present look. The
        // badge is set on owned items alone, as it belongs to the use button, which is hidden on
        // the others.
        if (flag == 1) {
            showOwned(shopItem, true);
            showBadge(shopItem, i == inUse);
        } else if (flag == 0) {
            showOwned(shopItem, false);
        }
    }
}

void StrikerShop::buy(int skin) {
    playSound("ButtonClick");
    ShopItem* shopItem = item(skin);
    Text* priceLabel = shopItem ? shopItem->price.get() : nullptr;
    if (!priceLabel || !home) return;
    int price = 0;
    try {
        // The price charged is the one on the label. Text that cannot be read throws, and the
        // purchase ends before any coins are touched.
        price = home->reverseFormatNumber(priceLabel->text);
    } catch (const std::exception&) {
        Log::warning("skin " + std::to_string(skin) + ": unreadable price \"" + priceLabel->text +
                     "\"; nothing bought");
        return;
    }
    // The buy button's state serves as the ownership test: showOwned hides it once the skin is
    // owned, so a repeated press is not charged again.
    if (!shopItem->buy || !shopItem->buy->gameObject().activeSelf()) return;
    // A balance equal to the price is enough: 300 coins buy a skin at 300, while 299 open the
    // panel.
    if (CoinPurse::balance() < price) {
        playSound("PanelSound");
        show(home->notEnoughCoinsPanel, true);
        return;
    }
    {
        // The charge and the skin are saved together.
        PrefsBatch purchase;
        // A refused charge leaves before the flag is written, so no skin is unlocked without
        // payment.
        if (!CoinPurse::charge(price)) return;
        Prefs::setInt(ResourceManager::playerLockKey(skin), 1);
    }
    if (home->coinText) home->coinText->text = HomeScript::FormatNumber(CoinPurse::balance());
    showOwned(shopItem, true);
}

// Does not check ownership itself; it relies on the use button being shown for owned skins. Both
// keys receive the same number, and showOwnership then moves the "SELECTED" badge by redrawing all
// items.
void StrikerShop::use(int skin) {
    playSound("ButtonClick");
    {
        PrefsBatch together;
        Prefs::setInt(ResourceManager::CurrentSelectedStriker, skin);
        Prefs::setInt(ResourceManager::SliderStrikerImg, skin);
    }
    showOwnership();
}

void StrikerShop::watchAdForCoins() {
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

void StrikerShop::refuseCoinAd(const std::string& message) {
    if (!home) return;
    const NotEnoughCoinsView& panel = home->controls.notEnoughCoins;
    home->refuseBriefly(panel.watchAd, panel.message, message);
}

void StrikerShop::inspect(Inspector& in) {
    using M = MemberTable<StrikerShop>;
    static const M members{
        {"home", &StrikerShop::home},
        {"StrikercontentObj", &StrikerShop::itemList},
        {"contentChildOfStriker", &StrikerShop::itemTemplate},
        {"contentChildOfStrikerCount", &StrikerShop::itemCount},
        M::derived("strikerSkinPrice",
                   [](const StrikerShop& s) {
                       return std::vector<int>(s.prices.begin(), s.prices.end());
                   }),
        {"onPurchaseStrikerBtnClk", &StrikerShop::buy},
        {"onUseStrikerBtnClk", &StrikerShop::use},
        {"CheckPlayerlock", &StrikerShop::showOwnership},
        {"watchAdAndgetMorecoins", &StrikerShop::watchAdForCoins},
    };
    members.list(*this, in);
}

}  // namespace ts
