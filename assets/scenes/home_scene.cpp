#include "assets/scenes/home_scene.h"

#include "assets/scenes/home_online_panel.h"
#include "assets/scenes/home_panels.h"
#include "assets/scenes/home_profile_panels.h"
#include "assets/scenes/home_shop_panels.h"
#include "assets/scenes/home_widgets.h"
#include "assets/scenes/sound_player_builder.h"
#include "assets/scenes/ui_kit.h"
#include "base/scene_names.h"
#include "base/tags.h"
#include "home/home_match_panels.h"
#include "home/home_script.h"
#include "home/sound_manager.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "services/share_on_social_media.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
using namespace home_widgets;
using ui_kit::label;
using ui_kit::picture;

void buildCamera() {
    GameObject& o = GameObject::create("Main Camera");
    o.transform().setPosition({0, 0, -10});
    o.addComponent<Camera>().backgroundColor = Color::rgb(60, 38, 24);
}

// The balance: 0 plate, 1 coin, 2 the label HomeScript keeps as its coin text.
void buildCoinDisplay(GameObject& canvas, HomeScript& home) {
    GameObject& coins = ui_kit::box("CoinScore", canvas, {250, 110}, {400, 110});
    coins.setTag(std::string(tags::coinBalance));
    plate("Plate", coins, {220, 55}, {360, 96}, "Pictures/CoinPlate", 34);
    picture("Coin", coins, {55, 55}, {110, 110}, "Pictures/Coin");
    home.coinText = &label("Amount", coins, {240, 55}, {250, 80}, "0", 52, p::gold, true);
}

// The player's picture under the brass bezel, with the name on its plate.
void buildPlayerCard(GameObject& canvas, HomeScript& home) {
    GameObject& cardRoot = ui_kit::box("PlayerCard", canvas, {540, 820}, {460, 440});
    ui_kit::shape("Glow", cardRoot, {230, 160}, {250, 250}, {0, 0, 0, 0.35f}, 125);
    home.homeAvatar = &picture("Picture", cardRoot, {230, 160}, {236, 236}, "Pictures/Character0");
    picture("Bezel", cardRoot, {230, 160}, {288, 288}, "Pictures/CharacterFrame");
    plate("NamePlate", cardRoot, {230, 370}, {440, 100}, "Pictures/NamePlate", 34);
    home.homeName = &label("Name", cardRoot, {230, 370}, {400, 80}, "", 46, p::walnut, true);
}

// Captions dark enough on the bright faces of the two match pictures.
constexpr Color kOnGreen = Color::rgb(16, 56, 22), kOnOrange = Color::rgb(58, 22, 4);

// A big match button: the picture carries the face on its left, the caption goes on the right.
GameObject& matchButton(GameObject& canvas, const char* name, float y, const char* path,
                        const char* caption, Color captionColour) {
    const Vec2 size{780, 330};
    Button& button = pictureButton(name, canvas, {540, y}, size, path);
    label("Caption", button.gameObject(), {size.x * 0.68f, size.y * 0.46f}, {size.x * 0.56f, 200},
          caption, 64, captionColour, true);
    return button.gameObject();
}

// The VS COMPUTER button's entry fee under its caption: a dark tag with a coin and the amount.
Text& buildFeeTag(GameObject& button) {
    const Vec2 size{220, 64};
    UiImage& tag = ui_kit::shape("FeeTag", button, {530, 266}, size,
                                 {16 / 255.f, 56 / 255.f, 22 / 255.f, 0.9f}, size.y / 2);
    tag.raycastTarget = false;
    picture("Coin", tag.gameObject(), {44, 32}, {50, 50}, "Pictures/Coin");
    return label("Fee", tag.gameObject(), {138, 32}, {140, 60}, "", 44, p::cream, true,
                 TextAlign::MiddleLeft);
}

void buildMainScreen(GameObject& canvas, HomeScript& home) {
    ui_kit::fill("Background", canvas).addComponent<UiImage>().sprite =
        Resources::load<Sprite>("Pictures/HomeBackground");
    buildCoinDisplay(canvas, home);
    Button& settings =
        pictureButton("SettingButton", canvas, {980, 110}, {130, 130}, "Pictures/IconSettings");
    home.SettingButton = &settings.gameObject();
    picture("Logo", canvas, {540, 370}, {720, 240}, "Pictures/Logo");
    buildPlayerCard(canvas, home);
    home.vsComputerButton = &matchButton(canvas, "VsComputerButton", 1230,
                                         "Pictures/PlayVsComputer", "VS COMPUTER", kOnGreen);
    home.feeLabels.push_back(Ref<Text>(buildFeeTag(*home.vsComputerButton)));
    home.vsPlayerButton = &matchButton(canvas, "VsPlayerButton", 1560, "Pictures/PlayVsPlayer",
                                       "TWO PLAYERS", kOnOrange);

    GameObject& row = ui_kit::box("BottomRow", canvas, {540, 1800}, {1080, 200});
    // A dark band under the captions, so they read over the wood and the board's corner.
    ui_kit::shape("Shade", row, {540, 150}, {900, 76}, {0, 0, 0, 0.6f}, 38).raycastTarget = false;
    home.userProfileButton =
        &captionedIcon("ProfileButton", row, {270, 60}, 130, "Pictures/IconProfile", "PROFILE")
             .gameObject();
    home.strikerSkinButton =
        &captionedIcon("ShopButton", row, {540, 60}, 130, "Pictures/IconShop", "SHOP").gameObject();
    home.moreGamesButton = &captionedIcon("MoreGamesButton", row, {810, 60}, 130,
                                          "Pictures/IconMoreGames", "MORE GAMES")
                                .gameObject();
}

/// Moves `panel` to the end of `parent`'s children, where it is drawn over its siblings.
void bringToFront(const Ref<GameObject>& panel, GameObject& parent) {
    if (!panel) return;
    panel->setParent(nullptr, false);
    panel->setParent(&parent, false);
}

}  // namespace

void buildHomeScene() {
    // The sound player first: the home screen can play a sound in its first start step.
    buildSoundPlayer();
    buildCamera();

    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>().referenceResolution = {1080, 1920};
    GameObject& controller = GameObject::create("HomeScript");
    HomeScript& home = controller.addComponent<HomeScript>();
    controller.addComponent<ShareOnSocialMedia>();
    auto& matchPanels = controller.addComponent<HomeMatchPanels>();
    matchPanels.home = &home;
    home.matchPanels = &matchPanels;

    buildMainScreen(canvas, home);
    // Modal panels, later ones over earlier ones: the match panels over the profile (which a
    // first run opens), the character pickers over every panel that opens them, the prompts and
    // the exit panel over everything.
    buildProfilePanels(canvas, home);
    buildVsComputerPanel(canvas, home);
    buildVsPlayerPanel(canvas, home);
    bringToFront(home.characterPanel, canvas);
    bringToFront(home.characterPanelforP2, canvas);
    buildShopPanels(canvas, home);
    buildSettingPanel(canvas, home);
    buildMoreGamesPanel(canvas, home);
    buildRateUsPanel(canvas, home);
    buildUpdatePanel(canvas, home);
    buildExitPanel(canvas, home);
    buildOnlinePanel(canvas, controller, home);
}

void registerHomeScene(int buildIndex) {
    SceneManager::registerScene(std::string(scenes::home), buildIndex, buildHomeScene);
}

}  // namespace ts
