/*
 * Builds the way into online play: a PLAY ONLINE button with a message tag, and the card it opens.
 * buildOnlinePanel() adds one OnlinePanel to the controller object; the two builders then fill its
 * pointers and route clicks to its methods, so layout stays here and behaviour there. The card and
 * the tag start inactive, which leaves just the button showing.
 */
#include "assets/scenes/home_online_panel.h"

#include "assets/scenes/home_widgets.h"
#include "assets/scenes/ui_kit.h"
#include "home/home_script.h"
#include "home/online_code.h"
#include "home/online_panel.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
using namespace home_widgets;
using ui_kit::label;

/// Room codes as typed may carry a space or a dash between the characters.
constexpr int kCodeFieldLimit = int(kRoomCodeLength) + 4;

// The listener keeps a Ref and tests it at each click, so a click that comes after the panel is
// gone does nothing.
void onClick(Button& button, OnlinePanel& panel, void (OnlinePanel::*operation)()) {
    button.onClick.addListener([self = Ref<OnlinePanel>(panel), operation] {
        if (self) (self.get()->*operation)();
    });
}

// The control between the coins and the settings, and its refusal line on a dark tag between
// the logo and the player's card.
void buildPlayOnline(GameObject& canvas, OnlinePanel& panel) {
    // Without a Background child the button and the tag go on the canvas itself, after its present
    // children.
    GameObject* background = canvas.findChild("Background");
    GameObject& under = background ? *background : canvas;
    Button& play = ui_kit::button("PlayOnlineButton", under, {680, 110}, {400, 110}, "PLAY ONLINE",
                                  p::blue, 46);
    onClick(play, panel, &OnlinePanel::open);
    panel.playOnline = &play;
    UiImage& tag =
        ui_kit::shape("OnlineMessage", under, {540, 545}, {800, 72}, {0, 0, 0, 0.75f}, 36);
    tag.raycastTarget = false;
    panel.homeMessage =
        &label("Text", tag.gameObject(), {400, 36}, {780, 66}, "", 40, p::cream, true);
    // The text is a child of the tag, so this hides both.
    tag.gameObject().setActive(false);
    panel.homeMessageTag = &tag.gameObject();
}

// Card children: 0 entries (0 quick match, 1 create room, 2 code field, 3 join), 1 waiting
// (0 status, 1 code, 2 cancel), 2 message.
void buildPanel(GameObject& canvas, OnlinePanel& panel) {
    GameObject& root = panelRoot("OnlinePanel", canvas);
    const Vec2 cardAt{540, 980}, cardSize{900, 1000};
    GameObject& c = card("Card", root, cardAt, cardSize);

    GameObject& entries = ui_kit::box("Entries", c, {450, 400}, {900, 800});
    Button& quick =
        ui_kit::button("QuickMatch", entries, {450, 150}, {700, 140}, "QUICK MATCH", p::green, 54);
    Button& create =
        ui_kit::button("CreateRoom", entries, {450, 320}, {700, 140}, "CREATE ROOM", p::blue, 54);
    InputField& field = nameField("CodeField", entries, {290, 500}, {380, 120}, kCodeFieldLimit);
    if (field.textComponent) field.textComponent->fontSize = 52;
    Button& join = ui_kit::button("Join", entries, {650, 500}, {300, 120}, "JOIN", p::green, 54);
    label("Hint", entries, {450, 610}, {800, 60}, "OR TYPE A FRIEND'S ROOM CODE ABOVE", 32,
          p::walnut, true);
    onClick(quick, panel, &OnlinePanel::playQuickMatch);
    onClick(create, panel, &OnlinePanel::playCreateRoom);
    onClick(join, panel, &OnlinePanel::playJoin);

    // Waiting fills the same box as Entries, the top 800 of the card's 1000 units, so the two
    // would overlap if both were active. The card starts on Entries.
    GameObject& waiting = ui_kit::box("Waiting", c, {450, 400}, {900, 800});
    panel.status = &label("Status", waiting, {450, 200}, {800, 90}, "", 50, p::walnut, true);
    panel.code = &label("Code", waiting, {450, 340}, {800, 110}, "", 64, p::ink, true);
    Button& cancel =
        ui_kit::button("Cancel", waiting, {450, 560}, {500, 140}, "CANCEL", p::red, 54);
    onClick(cancel, panel, &OnlinePanel::cancelWaiting);
    waiting.setActive(false);

    // Centred at 880 and 90 high, it spans 835 to 925, below both groups, and belongs to the card
    // so that it can show with either.
    panel.message = &label("Message", c, {450, 880}, {820, 90}, "", 42, p::red, true);

    ribbon(root, cardAt, cardSize, "PLAY ONLINE");
    // The centre works out at {960, 510}, 30 units in from the card's top-right corner at {990,
    // 480}.
    onClick(closeButton("Close", root,
                        {cardAt.x + cardSize.x / 2 - 30, cardAt.y - cardSize.y / 2 + 30}),
            panel, &OnlinePanel::back);

    panel.panel = &root;
    panel.entries = &entries;
    panel.quickMatch = &quick;
    panel.createRoom = &create;
    panel.codeField = &field;
    panel.join = &join;
    panel.waiting = &waiting;
    panel.cancel = &cancel;
    root.setActive(false);
}

}  // namespace

void buildOnlinePanel(GameObject& canvas, GameObject& controller, HomeScript& home) {
    // The component sits outside the panel's root, so switching the root off does not switch off
    // its controller.
    OnlinePanel& panel = controller.addComponent<OnlinePanel>();
    panel.home = &home;
    buildPlayOnline(canvas, panel);
    buildPanel(canvas, panel);
}

}  // namespace ts
