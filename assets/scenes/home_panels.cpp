#include "assets/scenes/home_panels.h"

#include <functional>
#include <string>

#include "assets/scenes/child_grid.h"
#include "assets/scenes/home_widgets.h"
#include "assets/scenes/more_games_card.h"
#include "assets/scenes/ui_kit.h"
#include "home/home_script.h"
#include "home/settings_panel.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
using namespace home_widgets;
using ui_kit::label;
using ui_kit::picture;

constexpr Vec2 kMiddle{540, 960};
constexpr int kNameLimit = 16;
// The bezel is 52 units larger than the picture, so it reaches 26 beyond it on each side.
constexpr float kAvatar = 236, kBezel = 288;

/// Binds `button` to an operation of the home screen that lives as long as the screen.
void onClick(Button& button, HomeScript& home, void (HomeScript::*operation)()) {
    // The reference is tested at the time of the click, so a click after the screen is destroyed
    // does nothing.
    button.onClick.addListener([self = Ref<HomeScript>(home), operation] {
        if (self) (self.get()->*operation)();
    });
}

/// A caption button on a coloured face (ui_kit's house button) whose caption is its child 0.
Button& wideButton(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                   const std::string& caption, Color color) {
    return ui_kit::button(name, parent, center, size, caption, color, 50);
}

/// A character picture under its brass bezel: the picture at `center`, the bezel added by the
/// caller after any siblings that must stay between them.
UiImage& avatar(const std::string& name, GameObject& parent, Vec2 center) {
    return picture(name, parent, center, {kAvatar, kAvatar}, "Pictures/Character0");
}

// Siblings created later are drawn over earlier ones, so this has to be called after avatar() for
// the same centre.
void bezel(GameObject& parent, Vec2 center) {
    picture("Bezel", parent, center, {kBezel, kBezel}, "Pictures/CharacterFrame");
}

/// The match panels' way back: a back arrow in the card's top-left corner, where the close
/// control of the other panels sits on the right.
void backArrow(GameObject& root, HomeScript& home, Vec2 cardAt, Vec2 cardSize) {
    const Vec2 corner{cardAt.x - cardSize.x / 2 + 50, cardAt.y - cardSize.y / 2 + 40};
    onClick(pictureButton("Back", root, corner, {100, 100}, "Pictures/IconBack"), home,
            &HomeScript::onBackButtonClicked);
}

}  // namespace

// Children: 0 card (0 -> 1 picture, 0 -> 2 name, 0 -> 11 the fee that stays while the play button
// gives way), 1 ribbon, 2 back, 3 play (3 -> 0 fee), 4 not-enough-coins notice,
// 5 watch-ad-and-play, 6 message. Everything but the ribbon and the back arrow lies on the card.
void buildVsComputerPanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("PlayWithCompPanel", canvas);
    const Vec2 cardAt{540, 980}, cardSize{900, 1100};
    const Vec2 cardTop{cardAt.x - cardSize.x / 2, cardAt.y - cardSize.y / 2};
    GameObject& c = card("Card", root, cardAt, cardSize);
    plate("NamePlate", c, {230, 440}, {360, 90}, "Pictures/NamePlate", 34);
    VsComputerView& view = home.controls.vsComputer;
    view.picture = &avatar("Picture", c, {230, 230});
    view.name = &label("Name", c, {230, 440}, {330, 80}, "", 40, p::walnut, true);
    bezel(c, {230, 230});
    picture("Computer", c, {670, 230}, {kAvatar, kAvatar}, "Pictures/Computer");
    bezel(c, {670, 230});
    plate("ComputerPlate", c, {670, 440}, {360, 90}, "Pictures/NamePlate", 34);
    label("ComputerName", c, {670, 440}, {330, 80}, "Computer", 40, p::walnut, true);
    label("Versus", c, {450, 230}, {160, 120}, "VS", 84, p::red, true);
    label("Entry", c, {290, 550}, {400, 70}, "ENTRY FEE", 40, p::walnut, true,
          TextAlign::MiddleRight);
    picture("EntryCoin", c, {540, 550}, {70, 70}, "Pictures/Coin");
    home.feeLabels.push_back(Ref<Text>(label("EntryFee", c, {690, 550}, {220, 70}, "", 48,
                                             p::walnut, true, TextAlign::MiddleLeft)));

    ribbon(root, cardAt, cardSize, "VS COMPUTER");
    backArrow(root, home, cardAt, cardSize);

    const Vec2 playSize{560, 160};
    UiImage& play =
        ui_kit::shape("Play", root, cardTop + Vec2{450, 710}, playSize, p::green, 44, true);
    view.play = &play.gameObject().addComponent<Button>();
    view.playFee = &label("Fee", play.gameObject(), {460, 80}, {180, 100}, "200", 60, p::cream,
                          true, TextAlign::MiddleLeft);
    picture("Coin", play.gameObject(), {325, 80}, {84, 84}, "Pictures/Coin");
    label("Caption", play.gameObject(), {160, 80}, {240, 100}, "PLAY", 64, p::cream, true);

    UiImage& notice =
        ui_kit::shape("NotEnoughCoins", root, cardTop + Vec2{450, 880}, {800, 130}, p::red, 40);
    picture("CoinPile", notice.gameObject(), {100, 65}, {150, 112}, "Pictures/CoinPile");
    label("Text", notice.gameObject(), {460, 65}, {600, 110}, "NOT ENOUGH COINS!", 50, p::cream,
          true);
    notice.gameObject().setActive(false);
    view.notEnoughCoins = &notice.gameObject();

    UiImage& watch = ui_kit::shape("WatchAdAndPlay", root, cardTop + Vec2{450, 710}, {700, 160},
                                   p::blue, 44, true);
    Button& watchButton = watch.gameObject().addComponent<Button>();
    picture("Icon", watch.gameObject(), {100, 80}, {110, 110}, "Pictures/IconWatchAd");
    label("Caption", watch.gameObject(), {400, 80}, {540, 110}, "WATCH AD & PLAY", 46, p::cream,
          true);
    onClick(watchButton, home, &HomeScript::onWatchAdWithPlayButton);
    view.watchAdAndPlay = &watchButton;
    watch.gameObject().setActive(false);

    // Refusals come after the notice has gone, in its place; dark on the card.
    GameObject& message = ui_kit::box("Message", root, cardTop + Vec2{450, 1020}, {820, 90});
    RichText& text = message.addComponent<RichText>();
    text.fontSize = 44;
    text.bold = true;
    text.color = p::red;
    view.message = &text;

    root.setActive(false);
    home.playWithCompPanel = &root;
}

namespace {

// A player's part of the VS-player panel, laid out from `top` of `section`: 0 title, 1 picture,
// 2 name field, 3 choose-character, 4 bezel.
PlayerSectionView playerSection(GameObject& section, float top, const char* title) {
    label("Title", section, {620, top + 50}, {560, 60}, title, 44, p::walnut, true,
          TextAlign::MiddleLeft);
    PlayerSectionView view;
    view.picture = &avatar("Picture", section, {200, top + 200});
    view.name = &nameField("NameField", section, {620, top + 170}, {560, 110}, kNameLimit);
    UiImage& choose =
        ui_kit::shape("ChooseCharacter", section, {620, top + 300}, {560, 100}, p::walnut, 30);
    view.chooseCharacter = &choose.gameObject().addComponent<Button>();
    picture("Icon", choose.gameObject(), {60, 50}, {76, 76}, "Pictures/IconEdit");
    label("Caption", choose.gameObject(), {310, 50}, {440, 90}, "CHOOSE CHARACTER", 40, p::cream,
          true);
    bezel(section, {200, top + 200});
    return view;
}

}  // namespace

// Children: 0 the panel's card with player 1's part on it, 1 the versus badge, 2 player 2's part
// (on the same card), 3 warning, 4 play, 5 back, 6 ribbon, 7 the card's outline as one rectangle
// (what every control of the panel lies inside).
void buildVsPlayerPanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("PlayWithPlayerPanel", canvas);
    const Vec2 cardAt{540, 990}, cardSize{940, 1220};
    const Vec2 cardTop{cardAt.x - cardSize.x / 2, cardAt.y - cardSize.y / 2};
    GameObject& first = card("Player1", root, cardAt, cardSize);
    VsPlayerView& view = home.controls.vsPlayer;
    view.player1 = playerSection(first, 40, "PLAYER 1");
    ui_kit::shape("Divider", first, {cardSize.x / 2, 500}, {cardSize.x - 120, 4}, p::panelHeader,
                  2);
    UiImage& badge = ui_kit::shape("Versus", root, cardTop + Vec2{cardSize.x / 2, 500}, {150, 150},
                                   p::walnut, 75, true);
    label("Text", badge.gameObject(), {75, 75}, {150, 150}, "VS", 64, p::gold, true);
    GameObject& second =
        ui_kit::box("Player2", root, cardTop + Vec2{cardSize.x / 2, 780}, {cardSize.x, 400});
    view.player2 = playerSection(second, 20, "PLAYER 2");
    view.warning = &label("Warning", root, cardTop + Vec2{cardSize.x / 2, 1030}, {860, 60}, "", 42,
                          p::red, true);
    Button& play = wideButton("Play", root, cardTop + Vec2{cardSize.x / 2, 1135}, {560, 130},
                              "PLAY", p::green);
    onClick(play, home, &HomeScript::onPlayWithPlayerButtonClicked);
    view.play = &play;
    backArrow(root, home, cardAt, cardSize);
    ribbon(root, cardAt, cardSize, "TWO PLAYERS");
    ui_kit::box("Card", root, cardAt, cardSize);
    root.setActive(false);
    home.playWithPlayerPanel = &root;
}

namespace {

/// One of the settings panel's switches: its own picture is the toggle picture.
Button& settingSwitch(GameObject& content, SettingsPanel& settings, const char* name, Vec2 center,
                      const char* icon, const char* caption) {
    Button& button = captionedIcon(name, content, center, 170, icon, caption);
    button.onClick.addListener([self = Ref<SettingsPanel>(settings), me = Ref<Button>(button)] {
        if (self && me) self->toggle(*me);
    });
    return button;
}

}  // namespace

// Children: 0 content (0 sound, 1 vibration, 2 share, 3 privacy, 4 rate us, 5 version), 1 ribbon,
// 2 close.
void buildSettingPanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("SettingPanel", canvas);
    const Vec2 cardSize{820, 860};
    GameObject& c = card("Content", root, kMiddle, cardSize);
    SettingsView& view = home.controls.settings;
    auto& settings = home.gameObject().addComponent<SettingsPanel>();
    settings.home = &home;
    home.settings = &settings;
    view.sound = &settingSwitch(c, settings, "Sound", {250, 250}, "Pictures/IconSoundOn", "SOUND");
    view.vibrate =
        &settingSwitch(c, settings, "Vibrate", {570, 250}, "Pictures/IconVibrateOn", "VIBRATION");
    view.soundPicture = view.sound->gameObject().getComponent<UiImage>();
    view.vibratePicture = view.vibrate->gameObject().getComponent<UiImage>();
    view.share = &captionedIcon("Share", c, {190, 560}, 140, "Pictures/IconShare", "SHARE");
    view.privacy = &captionedIcon("Privacy", c, {410, 560}, 140, "Pictures/IconPrivacy", "PRIVACY");
    view.rateUs = &captionedIcon("RateUs", c, {630, 560}, 140, "Pictures/IconRate", "RATE US");
    view.version = &label("Version", c, {410, 790}, {700, 60}, "", 34, p::walnut);
    // The captions below the icons are cream for the dark screen; on the card they read dark.
    for (int k = 0; k < 5; ++k)
        if (Text* caption = c.child(k)->child(0)->getComponent<Text>()) caption->color = p::walnut;
    ribbon(root, kMiddle, cardSize, "SETTINGS");
    view.close = &closeButton("Close", root,
                              {kMiddle.x + cardSize.x / 2 - 30, kMiddle.y - cardSize.y / 2 + 30});
    root.setActive(false);
    home.SettingPanel = &root;
    settings.switchPictures = {
        Resources::load<Sprite>("Pictures/IconSoundOn"),
        Resources::load<Sprite>("Pictures/IconSoundOff"),
        Resources::load<Sprite>("Pictures/IconVibrateOn"),
        Resources::load<Sprite>("Pictures/IconVibrateOff"),
    };
}

// Children: 0 card (0 the container the games go into, 1 close), 1 ribbon.
void buildMoreGamesPanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("MoreGamesPanel", canvas);
    const Vec2 cardAt{540, 1000}, cardSize{900, 1300};
    GameObject& c = card("Card", root, cardAt, cardSize);
    // Cards are 360 x 300: two a row.
    GameObject& content = ui_kit::box("Content", c, {450, 690}, {800, 1120});
    auto& grid = content.addComponent<ChildGrid>();
    grid.columns = 2;
    grid.cell = {360, 300};
    grid.spacing = {40, 30};
    Button& close = closeButton("Close", c, {cardSize.x - 30, 30});
    home.controls.moreGamesClose = &close;
    ribbon(root, cardAt, cardSize, "MORE GAMES");
    addMoreGamesLoader(root, content, close);
    root.setActive(false);
    home.moreGamesPanel = &root;
}

// Children: 0 card (0 art, 1 text, 2 rate), 1 ribbon, 2 later (on the card, under rate).
void buildRateUsPanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("RateUsPanel", canvas);
    const Vec2 cardSize{800, 840};
    GameObject& c = card("Card", root, kMiddle, cardSize);
    picture("Art", c, {400, 210}, {200, 200}, "Pictures/IconRate");
    label("Text", c, {400, 400}, {680, 140}, "Enjoying the game? Tell us with a rating!", 42,
          p::ink);
    RateUsView& view = home.controls.rateUs;
    view.rate = &wideButton("Rate", c, {400, 575}, {440, 130}, "RATE NOW", p::green);
    ribbon(root, kMiddle, cardSize, "RATE US");
    view.later = &wideButton("Later", root, kMiddle + Vec2{0, cardSize.y / 2 - 120}, {360, 110},
                             "LATER", p::walnut);
    root.setActive(false);
    home.rateusPanel = &root;
}

// Children: 0 content (0 art, 1 hard group (0 update), 2 soft group (0 later, 1 update),
// 3 message), 1 ribbon.
void buildUpdatePanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("UpdateAppPanel", canvas);
    const Vec2 cardSize{820, 900};
    GameObject& c = card("Content", root, kMiddle, cardSize);
    picture("Art", c, {410, 260}, {320, 240}, "Pictures/UpdateArt");
    GameObject& hard = ui_kit::box("HardUpdate", c, {410, 760}, {820, 160});
    UpdateView& view = home.controls.update;
    view.hardUpdate = &wideButton("Update", hard, {410, 80}, {440, 130}, "UPDATE", p::green);
    hard.setActive(false);
    view.hardGroup = &hard;
    GameObject& soft = ui_kit::box("SoftUpdate", c, {410, 760}, {820, 160});
    view.softGroup = &soft;
    view.later = &wideButton("Later", soft, {215, 80}, {330, 130}, "LATER", p::walnut);
    view.softUpdate = &wideButton("Update", soft, {605, 80}, {330, 130}, "UPDATE", p::green);
    // Room for the longest prompt the version check lets through, between the art and buttons.
    view.message = &label("Message", c, {410, 530}, {720, 290}, "", 36, p::ink);
    ribbon(root, kMiddle, cardSize, "NEW VERSION");
    root.setActive(false);
    home.updateAppPanel = &root;
}

// Children: 0 card (0 text, 1 yes, 2 no), 1 ribbon.
void buildExitPanel(GameObject& canvas, HomeScript& home) {
    GameObject& root = panelRoot("ExitPanel", canvas);
    const Vec2 cardSize{800, 560};
    GameObject& c = card("Card", root, kMiddle, cardSize);
    label("Text", c, {400, 230}, {680, 160}, "Do you want to leave the game?", 46, p::ink);
    home.controls.exit.yes = &wideButton("Yes", c, {215, 440}, {320, 120}, "YES", p::red);
    home.controls.exit.no = &wideButton("No", c, {585, 440}, {320, 120}, "NO", p::green);
    ribbon(root, kMiddle, cardSize, "EXIT");
    root.setActive(false);
    home.ExitPanel = &root;
}

}  // namespace ts
