#include "assets/scenes/home_shop_panels.h"

#include "assets/scenes/child_grid.h"
#include "assets/scenes/home_panel_kit.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
namespace kit = home_panel_kit;
using namespace ui_kit;

constexpr Vec2 kItemSize{225, 300};
/// The badge tint of a freshly bought skin until the next refresh.
constexpr Color kUseYellow = Color::rgb(255, 235, 4);

/// One shop item: the card with the skin picture (0 -> 0), the buy button (1) with its price
/// label (1 -> 0 -> 0) and the use button (2) with its badge (2 -> 0) and badge label (2 -> 0 ->
/// 0).
GameObject& buildShopItem(GameObject& parent) {
    const Vec2 s = kItemSize;
    GameObject& item = box("ShopItem", parent, s * 0.5f, s);
    UiImage& card = kit::plate("Card", item, s * 0.5f, s, "Pictures/ShopCard", 44);
    card.raycastTarget = false;
    picture("Skin", card.gameObject(), {s.x / 2, 112}, {150, 150}, "Pictures/Striker0");

    const Vec2 plateSize{186, 72};
    const Vec2 plateAt{s.x / 2, 248};
    UiImage& buyFace = kit::plate("Buy", item, plateAt, plateSize, "Pictures/PricePlate", 30);
    buyFace.gameObject().addComponent<Button>().targetGraphic = &buyFace;
    GameObject& price = box("Price", buyFace.gameObject(), plateSize * 0.5f, plateSize);
    label("Amount", price, {110, 36}, {120, 60}, "0", 40, p::cream, true);
    picture("Coin", price, {38, 36}, {44, 44}, "Pictures/Coin");
    // The lock sits on the card's top corner while the skin is for sale.
    picture("Lock", buyFace.gameObject(), {plateSize.x - 8, -170}, {60, 60}, "Pictures/IconLock");

    GameObject& useBox = box("Use", item, plateAt, plateSize);
    UiImage& badge =
        kit::plate("Badge", useBox, plateSize * 0.5f, plateSize, "Pictures/BadgePlate", 30);
    badge.color = kUseYellow;
    label("Label", badge.gameObject(), plateSize * 0.5f, plateSize, "USE", 38, p::ink, true);
    useBox.addComponent<Button>().targetGraphic = &badge;
    useBox.setActive(false);
    return item;
}

struct Shop {
    GameObject* panel = nullptr;
    GameObject* container = nullptr;
    GameObject* item = nullptr;
};

/// The shop: the card (child 0) with its title (0 -> 0), a hint (0 -> 1), the list (0 -> 2) and
/// the close button (0 -> 3); the item template waits in a hidden holder.
Shop buildShop(GameObject& canvas) {
    Shop shop;
    GameObject& panel = kit::backdrop("StrikerSkinPanel", canvas);
    const Vec2 size{1010, 1500};
    GameObject& card = kit::card(panel, {540, 1000}, size);
    kit::ribbon(card, {size.x / 2, 0}, 720, "STRIKER SHOP");
    label("Hint", card, {size.x / 2, 130}, {900, 70}, "Buy a skin, then use it in your matches", 40,
          p::walnut);
    GameObject& list = box("List", card, {size.x / 2, 830}, {980, 1300});
    auto& grid = list.addComponent<ChildGrid>();
    grid.columns = 4;
    grid.cell = kItemSize;
    grid.spacing = {14, 26};
    kit::closeButton(card, {size.x - 45, 45});

    GameObject& holder = GameObject::create("Templates", &panel);
    holder.addComponent<RectTransform>().stretch();
    holder.setActive(false);
    shop.panel = &panel;
    shop.container = &list;
    shop.item = &buildShopItem(holder);
    return shop;
}

/// The not-enough-coins panel: the card (child 0) with its title (0 -> 0), the watch-ad button
/// (0 -> 1) and the close button (0 -> 2); the coin pile (1) and the message label (2).
GameObject& buildNotEnoughCoins(GameObject& canvas) {
    GameObject& panel = kit::backdrop("NotEnoughCoinsPanel", canvas);
    const Vec2 size{860, 820};
    const Vec2 center{540, 1000};
    GameObject& card = kit::card(panel, center, size);
    kit::ribbon(card, {size.x / 2, 0}, 760, "NOT ENOUGH COINS");
    Button& watch =
        button("WatchAd", card, {size.x / 2, 640}, {600, 150}, "WATCH AD  +200", p::green, 54);
    watch.gameObject().child(0)->getComponent<RectTransform>()->anchoredPosition = {50, 0};
    picture("Icon", watch.gameObject(), {80, 75}, {96, 96}, "Pictures/IconWatchAd");
    kit::closeButton(card, {size.x - 45, 45});
    label("Body", card, {size.x / 2, 450}, {760, 120}, "Watch a short video and get 200 coins.", 44,
          p::walnut);

    picture("Coins", panel, {center.x, center.y - 160}, {320, 240}, "Pictures/CoinPile");
    label("Message", panel, {center.x, center.y + size.y / 2 - 50}, {800, 70}, "", 42, p::red,
          true);
    return panel;
}

}  // namespace

void buildShopPanels(GameObject& canvas, HomeScript& home) {
    home.strikers = MatchAssets::defaultStrikers();
    Shop shop = buildShop(canvas);
    home.strikerSkinPanel = shop.panel;
    home.StrikercontentObj = shop.container;
    home.contentChildOfStriker = shop.item;
    home.contentChildOfStrikerCount = int(home.strikers.size());
    home.notEnoughCoinsPanel = &buildNotEnoughCoins(canvas);
}

}  // namespace ts
