/*
 * Assembles the ad manager's object tree in code and wires the manager to its idle panel. The
 * panel is built first, then AdsManager is added and given pointers to the panel and its button,
 * and the app-open object follows. Children are found by position, so the order of the creation
 * calls is part of the result.
 */
#include "assets/scenes/ads_manager_builder.h"

#include "assets/scenes/ui_kit.h"
#include "services/ads_manager.h"
#include "services/app_open_ad_script.h"

namespace ts {

using namespace ui_kit;

namespace {

struct IdlePanel {
    GameObject* panel;
    Button* continueButton;
};

IdlePanel buildIdlePanel(GameObject& manager) {
    GameObject& panel = GameObject::create("IdlePanel", &manager);
    panel.addComponent<Canvas>().sortingOrder = 100;  // over every scene's own UI
    markPanel(panel);
    panel.addComponent<UiImage>().color = palette::dim;
    const Vec2 cardSize{860, 620};
    UiImage& card = shape("Card", panel, {540, 960}, cardSize, palette::panel, 36, true);
    // Created before the header and the message so that it is the card's first child, which the
    // continue button's path panel/0/0/0 relies on.
    GameObject& row = box("Row", card.gameObject(), {cardSize.x / 2, 500}, {cardSize.x, 160});
    Button& continueButton =
        button("Continue", row, {cardSize.x / 2, 80}, {520, 140}, "CONTINUE", palette::green, 56);
    UiImage& header = shape("Header", card.gameObject(), {cardSize.x / 2, 70}, {cardSize.x, 140},
                            palette::panelHeader, 36);
    label("Title", header.gameObject(), {cardSize.x / 2, 70}, {cardSize.x - 60, 120},
          "STILL THERE?", 60, palette::walnut, true);
    label("Message", card.gameObject(), {cardSize.x / 2, 290}, {cardSize.x - 100, 200},
          "The game is paused. Tap continue to play on.", 44, palette::ink);
    // Hidden from the start; the returned pointer is how the manager gets at it later.
    panel.setActive(false);
    return {&panel, &continueButton};
}

}  // namespace

GameObject& buildAdsManagerObject() {
    GameObject& root = GameObject::create("AdsManager");
    const IdlePanel idle = buildIdlePanel(root);  // child 0, before the manager's creation step
    auto& manager = root.addComponent<AdsManager>();
    manager.idlePanel = idle.panel;
    manager.idleContinue = idle.continueButton;
    GameObject::create("AppOpen", &root).addComponent<AppOpenAdScript>();
    return root;
}

}  // namespace ts
