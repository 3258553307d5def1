/*
 * Builds a whole match scene in one pass and returns its controller. World objects come first,
 * then the match screen, and last the gameManager, which receives references to both strikers and
 * to the screen's parts. The geometry constants used here are the ones the screen builder uses, so
 * board and canvas line up. The choice of who plays side 2 affects the kind of holder built and
 * the controller's isVsComp flag, and both must agree.
 */
#include "assets/scenes/match_scene_builder.h"

#include <string>

#include "assets/scenes/board_builder.h"
#include "assets/scenes/marble_builder.h"
#include "assets/scenes/match_end_binding.h"
#include "assets/scenes/match_geometry.h"
#include "assets/scenes/match_ui_builder.h"
#include "assets/scenes/replay_controls.h"
#include "assets/scenes/sound_player_builder.h"
#include "assets/scenes/striker_builder.h"
#include "base/timer.h"
#include "home/sound_manager.h"
#include "match/collected_tray.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "pieces/camera_resolution.h"
#include "pieces/set_marble_material.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace g = match_geometry;

// Skins are numbered 0 to 11, so kPlayer2Skin has to stay below this count.
constexpr int kSkinCount = 12;
/// Player 2's striker keeps this skin; player 1 wears the stored one.
constexpr int kPlayer2Skin = 6;

void buildCamera() {
    GameObject& o = GameObject::create("Main Camera");
    o.transform().setPosition({0, 0, g::cameraDepth});
    auto& camera = o.addComponent<Camera>();
    // canvasPerWorld is derived from this same size: 1920 / (2 x 2.3) is about 417 canvas units
    // per world unit. A different size here would pull the sliders and trays out of line with the
    // board.
    camera.orthographicSize = g::cameraSize;
    o.addComponent<CameraResolution>();
}

void buildStrikerSkins() {
    auto& skins = GameObject::create("StrikerSkin").addComponent<setMarbleMaterial>();
    // The position in the list is the skin number, so the order must be kept.
    for (int k = 0; k < kSkinCount; ++k) skins.strikerMaterials.push_back(strikerSkinMaterial(k));
    skins.totalNumberOfStriker = kSkinCount;
}

// ---- match-end controls (owned by the match-end helper's binding) ----
void wireControls(const MatchUi& ui, gameManager& match) {
    // The braces fill MatchEndControls by position: back, yes, no, score labels. Swapping yes and
    // no would still compile.
    bindMatchEndControls(match, {ui.backButton, ui.exitYes, ui.exitNo, ui.finalScores});
}
// ---- end match-end controls ----

}  // namespace

gameManager& buildMatchScene(const MatchSceneDef& def) {
    // The sound player first: other behaviours play sounds from their first steps.
    buildSoundPlayer();
    buildCamera();
    buildBoard(Resources::loadTemplate("PocketedMarble1"),
               Resources::loadTemplate("PocketedMarble2"));
    buildMarbleContainer();
    GameObject& rack = GameObject::create("Rack");
    rack.addComponent<HexagonTileGenerator>();
    buildStrikerSkins();

    GameObject& striker1 =
        buildHumanHolder({"Striker1", -g::baseLine, strikerSkinMaterial(0), true});
    // Both kinds of holder take the same definition, so side 2 has the same base line and skin
    // whoever plays it.
    const HolderDef side2{"Striker2", g::baseLine, strikerSkinMaterial(kPlayer2Skin), false};
    GameObject& striker2 =
        def.side2 == SecondSide::Computer ? buildComputerHolder(side2) : buildHumanHolder(side2);

    MatchUiDef uiDef;
    // This string must outlive the buildMatchUi call, because uiDef keeps only a pointer to its
    // characters.
    const std::string player2Striker = "Pictures/Striker" + std::to_string(kPlayer2Skin);
    uiDef.player2Striker = player2Striker.c_str();
    // A null picture is allowed: the panel then gets a plain cream shape in its place.
    uiDef.player2Picture = def.player2Picture;
    uiDef.player2Name = def.player2Name;
    uiDef.title = def.title;
    MatchUi ui = buildMatchUi(uiDef);
    addReplayControls(ui);

    GameObject& controller = GameObject::create("GameManager");
    controller.addComponent<Timer>();
    auto& match = controller.addComponent<gameManager>();
    match.isVsComp = def.side2 == SecondSide::Computer;
    match.player1 = ui.side1.panel;
    match.player2 = ui.side2.panel;
    match.player1Slider = ui.side1.slider;
    match.player2Slider = ui.side2.slider;
    match.player1TimerImage = ui.side1.timerImage;
    match.player2TimerImage = ui.side2.timerImage;
    match.striker1 = &striker1;
    match.striker2 = &striker2;
    match.victoryPanel = ui.victoryPanel;
    match.exitPanel = ui.exitPanel;
    match.foul = ui.foul;
    match.adsLoadingPanel = ui.adsLoadingPanel;
    match.view.side1 = ui.side1.parts;
    match.view.side2 = ui.side2.parts;
    // The tray and striker are set after the parts are copied in, since that assignment replaces
    // the whole side view and would wipe them.
    match.view.side1.tray = ui.side1.tray->getComponent<CollectedTray>();
    match.view.side2.tray = ui.side2.tray->getComponent<CollectedTray>();
    match.view.side1.striker = strikerViewOf(striker1);
    match.view.side2.striker = strikerViewOf(striker2);
    match.view.banner = ui.bannerAnimator;
    match.view.bannerText = ui.bannerText;
    match.view.victory = ui.victory;
    match.view.exitYes = ui.exitYes;
    match.view.exitNo = ui.exitNo;
    match.layout.player1BaseY = -g::baseLine;
    match.layout.player2BaseY = g::baseLine;
    match.layout.holderZ = g::holderDepth;
    match.layout.strikerMetallic = strikerMetallic;
    // Depth grows into the board, so this lies two units behind the surface: -0.765 + 2 = 1.235.
    match.layout.fallenOutDepth = g::surfaceDepth + 2;
    // Wiring comes last because it reads the victory panel, exit panel and victory view from the
    // controller. Run earlier, it would find no prize or continue button and skip the final score.
    wireControls(ui, match);
    return match;
}

}  // namespace ts
