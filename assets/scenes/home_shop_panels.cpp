#include "assets/scenes/home_shop_panels.h"

#include "assets/scenes/child_grid.h"
#include "assets/scenes/home_widgets.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "home/striker_shop.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
namespace w = home_widgets;
using namespace ui_kit;

// Four columns of 225 with three gaps of 14 take 942 of the list's 980 units, so a wider item
// needs a smaller gap or fewer columns.
constexpr Vec2 kItemSize{225, 300};
/// The badge tint of a freshly bought skin until the next refresh.
constexpr Color kUseYellow = Color::rgb(255, 235, 4);

/// One shop item: the card with the skin picture (0 -> 0), the buy button (1) with its price
/// label (1 -> 0 -> 0) and the use button (2) with its badge (2 -> 0) and badge label (2 -> 0 ->
/// 0).
GameObject& buildShopItem(GameObject& parent) {
    const Vec2 s = kItemSize;
    GameObject& item = box("ShopItem", parent, s * 0.5f, s);
    auto& parts = item.addComponent<ShopItem>();
    UiImage& card = w::plate("Card", item, s * 0.5f, s, "Pictures/ShopCard", 44);
    card.raycastTarget = false;
    parts.skin =
        &picture("Skin", card.gameObject(), {s.x / 2, 112}, {150, 150}, "Pictures/Striker0");

    const Vec2 plateSize{186, 72};
    const Vec2 plateAt{s.x / 2, 248};
    UiImage& buyFace = w::plate("Buy", item, plateAt, plateSize, "Pictures/PricePlate", 30);
    parts.buy = &buyFace.gameObject().addComponent<Button>();
    parts.buy->targetGraphic = &buyFace;
    GameObject& price = box("Price", buyFace.gameObject(), plateSize * 0.5f, plateSize);
    parts.price = &label("Amount", price, {114, 36}, {116, 60}, "0", 38, p::ink, true);
    picture("Coin", price, {34, 36}, {42, 42}, "Pictures/Coin");
    // The lock sits on the card's top corner while the skin is for sale.
    picture("Lock", buyFace.gameObject(), {plateSize.x - 8, -170}, {60, 60}, "Pictures/IconLock");

    GameObject& useBox = box("Use", item, plateAt, plateSize);
    UiImage& badge =
        w::plate("Badge", useBox, plateSize * 0.5f, plateSize, "Pictures/BadgePlate", 30);
    badge.color = kUseYellow;
    parts.badge = &badge;
    // Black: it reads on the yellow of an owned skin and on the pure red of the skin in use.
    parts.badgeLabel = &label("Label", badge.gameObject(), plateSize * 0.5f, plateSize, "USE", 30,
                              Color::black(), true);
    parts.use = &useBox.addComponent<Button>();
    parts.use->targetGraphic = &badge;
    useBox.setActive(false);
    return item;
}

struct Shop {
    GameObject* panel = nullptr;
    GameObject* container = nullptr;
    GameObject* item = nullptr;
    Button* close = nullptr;
};

GameObject& hiddenRoot(const std::string& name, GameObject& canvas) {
    GameObject& root = w::panelRoot(name, canvas);
    root.setActive(false);
    return root;
}

/// Children: 0 card (0 -> 0 hint, 0 -> 1 divider, 0 -> 2 the list, 0 -> 3 close), 1 ribbon,
/// 2 the hidden holder of the item template.
Shop buildShop(GameObject& canvas) {
    GameObject& root = hiddenRoot("StrikerSkinPanel", canvas);
    const Vec2 at{540, 1000}, size{1010, 1260};
    GameObject& card = w::card("Card", root, at, size);
    label("Hint", card, {size.x / 2, 110}, {900, 70}, "Buy a skin, then use it in your matches", 40,
          p::walnut);
    shape("Divider", card, {size.x / 2, 170}, {size.x - 120, 4}, p::panelHeader, 2);
    GameObject& list = box("List", card, {size.x / 2, 700}, {980, 1000});
    auto& grid = list.addComponent<ChildGrid>();
    grid.columns = 4;
    grid.cell = kItemSize;
    grid.spacing = {14, 30};
    Button& close = w::closeButton("Close", card, {size.x - 30, 30});
    w::ribbon(root, at, size, "STRIKER SHOP");

    GameObject& holder = GameObject::create("Templates", &root);
    holder.addComponent<RectTransform>().stretch();
    holder.setActive(false);
    return {&root, &list, &buildShopItem(holder), &close};
}

/// Children: 0 card (0 -> 0 text, 0 -> 1 watch-ad button, 0 -> 2 close, 0 -> 3 coin pile),
/// 1 ribbon, 2 message label.
GameObject& buildNotEnoughCoins(GameObject& canvas, NotEnoughCoinsView& view) {
    GameObject& root = hiddenRoot("NotEnoughCoinsPanel", canvas);
    const Vec2 at{540, 960}, size{940, 820};
    GameObject& card = w::card("Card", root, at, size);
    label("Body", card, {size.x / 2, 470}, {860, 120}, "Watch a short video and get 200 coins.", 44,
          p::walnut);
    Button& watch =
        button("WatchAd", card, {size.x / 2, 650}, {640, 150}, "WATCH AD +200", p::green, 48);
    watch.gameObject().child(0)->getComponent<RectTransform>()->anchoredPosition = {50, 0};
    view.watchAd = &watch;
    picture("Icon", watch.gameObject(), {80, 75}, {96, 96}, "Pictures/IconWatchAd");
    view.close = &w::closeButton("Close", card, {size.x - 30, 30});
    picture("Coins", card, {size.x / 2, 250}, {320, 240}, "Pictures/CoinPile");

    w::ribbon(root, at, size, "NOT ENOUGH COINS");
    view.message =
        &label("Message", root, {at.x, at.y + size.y / 2 - 45}, {800, 60}, "", 40, p::red, true);
    return root;
}

}  // namespace

void buildShopPanels(GameObject& canvas, HomeScript& home) {
    home.strikers = MatchAssets::defaultStrikers();
    Shop shop = buildShop(canvas);
    home.strikerSkinPanel = shop.panel;
    auto& rules = home.gameObject().addComponent<StrikerShop>();
    rules.home = &home;
    home.shop = &rules;
    rules.itemList = shop.container;
    rules.itemTemplate = shop.item;
    rules.itemCount = int(home.strikers.size());
    home.controls.shopClose = shop.close;
    home.notEnoughCoinsPanel = &buildNotEnoughCoins(canvas, home.controls.notEnoughCoins);
}

}  // namespace ts
