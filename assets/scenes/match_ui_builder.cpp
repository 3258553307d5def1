#include "assets/scenes/match_ui_builder.h"

#include "assets/scenes/match_geometry.h"
#include "assets/scenes/ui_kit.h"
#include "pieces/timer_ring_tint.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "services/score_sharing.h"

namespace ts {
namespace {

namespace g = match_geometry;
namespace p = ui_kit::palette;
using namespace ui_kit;

constexpr float kPanelHeight = 230;
constexpr float kSliderHeight = 100;
/// Canvas x of the slider's value ends: right over the holder's reach on the board.
constexpr float kSlideLeft = g::canvasOf(-g::sliderReach, 0).x;
constexpr float kSlideRight = g::canvasOf(g::sliderReach, 0).x;

void noPresses(GameObject& root) {
    if (auto* graphic = root.getComponent<Graphic>()) graphic->raycastTarget = false;
    for (int k = 0; k < root.childCount(); ++k) noPresses(*root.child(k));
}

Slider& buildSlider(GameObject& canvas, const std::string& name, float centerY, const char* striker,
                    Ref<UiImage>& skin) {
    const float width = kSlideRight - kSlideLeft + 200;
    GameObject& root = box(name, canvas, {540, centerY}, {width, kSliderHeight});
    auto& slider = root.addComponent<Slider>();
    slider.minValue = -g::sliderReach;
    slider.maxValue = g::sliderReach;
    shape("Track", root, {width / 2, kSliderHeight / 2}, {width, 30}, {0, 0, 0, 0.35f}, 15);
    GameObject& area = box("HandleArea", root, {width / 2, kSliderHeight / 2},
                           {kSlideRight - kSlideLeft, kSliderHeight});
    GameObject& handle = GameObject::create("Handle", &area);
    handle.addComponent<RectTransform>().place({0.5f, 0.5f}, {96, 96});
    auto& image = handle.addComponent<UiImage>();
    image.sprite = Resources::load<Sprite>(striker);
    image.preserveAspect = true;
    skin = &image;
    slider.handleRect = &handle;
    slider.setValueWithoutNotify(0);
    return slider;
}

GameObject& buildTray(float canvasY, const char* tag) {
    GameObject& tray = GameObject::create(std::string(tag) + "Tray");
    tray.setTag(tag);
    tray.transform().setPosition(g::worldOf({895, canvasY}, g::holderDepth));
    auto& sprite = tray.addComponent<SpriteRenderer>();
    sprite.sprite = Resources::load<Sprite>("Pictures/Tray");
    sprite.size = {0.62f, 0.116f};
    sprite.sortingOrder = 4;
    return tray;
}

SideUi buildSide(GameObject& canvas, const std::string& name, float panelY, float sliderY,
                 const char* picture, const char* playerName, const char* striker,
                 const char* marble, const char* trayTag) {
    SideUi side;
    UiImage& panel = shape(name, canvas, {390, panelY}, {700, kPanelHeight}, p::panel, 32, true);
    side.panel = &panel.gameObject();

    UiImage& face = picture == nullptr
                        ? shape("Picture", *side.panel, {125, 115}, {176, 176}, p::cream)
                        : ui_kit::picture("Picture", *side.panel, {125, 115}, {176, 176}, picture);
    side.parts.picture = &face;
    side.parts.name = &label("Name", face.gameObject(), {400, 40}, {400, 70}, playerName, 46,
                             p::walnut, true, TextAlign::MiddleLeft);

    GameObject& count = box("Count", *side.panel, {445, 150}, {390, 90});
    side.parts.count = &label("Label", count, {225, 45}, {300, 90}, "0/9", 64, p::ink, true,
                              TextAlign::MiddleLeft);
    ui_kit::picture("SetIcon", count, {35, 45}, {64, 64}, marble);

    UiImage& ring =
        ui_kit::picture("TimerRing", *side.panel, {125, 115}, {214, 214}, "Pictures/Ring");
    ring.fillMethod = UiImage::FillMethod::Radial360;
    ring.color = p::green;
    ring.gameObject().addComponent<TimerRingTint>();
    side.timerImage = &ring;

    label("TrayTitle", canvas, {895, panelY - 62}, {300, 50}, "COLLECTED", 30, p::cream, true);
    side.tray = &buildTray(panelY + 18, trayTag);
    side.slider = &buildSlider(canvas, name + "Slider", sliderY, striker, side.parts.sliderSkin);
    return side;
}

GameObject& buildBanner(GameObject& canvas, MatchUi& ui) {
    GameObject& banner = GameObject::create("TurnBanner", &canvas);
    banner.setTag("PlayerTurn");
    auto& rt = banner.addComponent<RectTransform>();
    rt.place({0.5f, 0.5f}, {860, 170});
    rt.alpha = 0;
    shape("Ribbon", banner, {430, 85}, {860, 170}, p::walnut, 85, true);
    ui.bannerText = &label("Text", banner, {430, 85}, {800, 150}, "", 70, p::gold, true);
    noPresses(banner);

    auto& animator = banner.addComponent<Animator>();
    ui.bannerAnimator = &animator;
    AnimationClip clip;
    clip.name = "PlayerTurn";
    clip.length = 2.0f;
    clip.tracks = {
        AnimationTrack::position(
            "", {{0, {-420, 0}}, {0.3f, {0, 0}}, {1.5f, {0, 0}}, {2.0f, {420, 0}}}),
        AnimationTrack::alpha("", {{0, 0}, {0.3f, 1}, {1.5f, 1}, {2.0f, 0}}),
        AnimationTrack::scale("", {{0, {0.85f, 0.85f, 1}}, {0.3f, {1, 1, 1}}}),
    };
    animator.clips.push_back(std::move(clip));
    return banner;
}

// The victory panel's card, a column on the canvas: the result card's title band, picture,
// name and line, then the slots the prize, the buttons and the message take over it.
constexpr float kCardTop = 360;
constexpr Vec2 kCardSize{860, 1140};
constexpr float kLineY = kCardTop + 690;      // the card's line, or the prize row over it
constexpr float kActionY = kCardTop + 840;    // the triple reward, or continue
constexpr float kShareY = kCardTop + 985;     // share
constexpr float kMessageY = kCardTop + 1085;  // refusals

// A result card: a title band in `accent` with `title` in `titleColour`, a glowing picture frame
// (child 0 -> child 1 picture), a name plate (child 1 -> child 0 name) and a line under the name.
ResultCardView buildResultCard(GameObject& panel, const std::string& name, const std::string& title,
                               Color accent, Color titleColour, const std::string& line) {
    ResultCardView view;
    const float middle = kCardSize.x / 2;
    UiImage& card =
        shape(name, panel, {540, kCardTop + kCardSize.y / 2}, kCardSize, p::panel, 40, true);
    GameObject& c = card.gameObject();
    view.card = &c;
    GameObject& frame = box("PictureFrame", c, {middle, 340}, {300, 300});
    shape("Glow", frame, {150, 150}, {300, 300}, accent, 150);
    view.picture =
        &ui_kit::picture("Picture", frame, {150, 150}, {262, 262}, "Pictures/Character0");
    GameObject& plate = box("NamePlate", c, {middle, 560}, {760, 90});
    view.name = &label("Name", plate, {380, 45}, {760, 90}, "", 60, p::walnut, true);
    UiImage& header = shape("Header", c, {middle, 75}, {kCardSize.x, 150}, accent, 40);
    label("Title", header.gameObject(), {middle, 75}, {kCardSize.x - 80, 120}, title, 72,
          titleColour, true);
    label("Line", c, {middle, kLineY - kCardTop}, {760, 80}, line, 44, p::walnut, true);
    c.setActive(false);
    return view;
}

// Children as the match end addresses them: 0 winner card, 1 loser card, 2 prize row (0 prize
// label, 1 coin, 2 collect), 3 triple reward, 4 continue row, 5 share row, 6 message. Every
// part sits inside the card; the rows fade in as they are revealed.
void buildVictoryPanel(GameObject& canvas, MatchUi& ui) {
    GameObject& panel = fill("VictoryPanel", canvas);
    markPanel(panel);
    panel.addComponent<UiImage>().color = p::dim;
    VictoryView& v = ui.victory;
    v.winner = buildResultCard(panel, "WinnerCard", "WINNER!", p::gold, p::ink, "WINS THE MATCH!");
    v.loser =
        buildResultCard(panel, "LoserCard", "YOU LOST", p::red, p::cream, "BETTER LUCK NEXT TIME!");

    // Opaque, so it covers the card's line when it comes.
    const Vec2 rowSize{760, 130};
    UiImage& row = shape("PrizeDisplay", panel, {540, kLineY}, rowSize, p::panelHeader, 36);
    GameObject& prize = row.gameObject();
    markPanel(prize);
    v.prizeDisplay = &prize;
    v.prizeLabel = &label("Prize", prize, {270, 65}, {260, 110}, "", 64, p::walnut, true,
                          TextAlign::MiddleLeft);
    ui_kit::picture("Coin", prize, {90, 65}, {90, 90}, "Pictures/Coin");
    button("Collect", prize, {580, 65}, {320, 106}, "COLLECT", p::green, 50);
    prize.setActive(false);

    Button& triple = button("TripleReward", panel, {540, kActionY}, {600, 130}, "3X REWARD",
                            p::gold, 54, p::ink);
    markPanel(triple.gameObject());
    triple.gameObject().setActive(false);
    v.tripleReward = &triple;

    GameObject& controls = box("Controls", panel, {540, kActionY}, {760, 140});
    markPanel(controls);
    button("Continue", controls, {380, 70}, {520, 130}, "CONTINUE", p::green, 56);
    controls.setActive(false);
    v.endControls = &controls;

    GameObject& share = box("ShareRow", panel, {540, kShareY}, {760, 120});
    markPanel(share);
    ui.victoryShareButton = &button("Share", share, {380, 60}, {400, 110}, "SHARE", p::blue, 50);
    share.setActive(false);
    v.commonControls = &share;

    v.message = &label("Message", panel, {540, kMessageY}, {760, 70}, "", 38, p::red, true);
    panel.setActive(false);
    ui.victoryPanel = &panel;
}

void buildExitPanel(GameObject& canvas, MatchUi& ui) {
    GameObject& exit = modal("ExitPanel", canvas, {800, 560}, "LEAVE MATCH?");
    GameObject& card = cardOf(exit);
    label("Body", card, {400, 260}, {700, 140}, "The match will be lost if you leave now.", 44,
          p::ink);
    ui.exitYes = &button("Yes", card, {215, 450}, {320, 120}, "YES", p::red, 54);
    ui.exitNo = &button("No", card, {585, 450}, {320, 120}, "NO", p::green, 54);
    exit.setActive(false);
    ui.exitPanel = &exit;
}

GameObject& buildFoulNotice(GameObject& canvas) {
    UiImage& notice = shape("Foul", canvas, {540, 700}, {640, 150}, p::red, 40, true);
    label("Text", notice.gameObject(), {320, 75}, {600, 130}, "FOUL! STRIKER POCKETED", 48,
          p::cream, true);
    noPresses(notice.gameObject());
    notice.gameObject().setActive(false);
    return notice.gameObject();
}

GameObject& buildAdsLoading(GameObject& canvas) {
    GameObject& cover = modal("AdsLoadingPanel", canvas, {700, 360}, "PLEASE WAIT");
    label("Body", cardOf(cover), {350, 240}, {640, 120}, "Loading ad...", 50, p::ink, true);
    cover.setActive(false);
    return cover;
}

// Both share buttons share the screenshot through the one share component on the top bar's.
void shareScreenshotOn(Button& topBar, Button& victory) {
    Ref<scoreSharing> share(topBar.gameObject().addComponent<scoreSharing>());
    for (Button* b : {&topBar, &victory})
        b->onClick.addListener([share] {
            if (share) share->OnShareButtonClick();
        });
}

}  // namespace

MatchUi buildMatchUi(const MatchUiSpec& spec) {
    MatchUi ui;
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>().referenceResolution = {g::canvasWidth, g::canvasHeight};
    ui.canvas = &canvas;

    const float boardTop = g::canvasOf(0, g::frameHalf).y,
                boardBottom = g::canvasOf(0, -g::frameHalf).y;
    ui.side2 = buildSide(canvas, "Player2", boardTop - 241, boardTop - 56, spec.player2Picture,
                         spec.player2Name, spec.player2Striker, "Pictures/Marble2", "Transform2");
    ui.side1 =
        buildSide(canvas, "Player1", boardBottom + 241, boardBottom + 56, spec.player1Picture,
                  spec.player1Name, spec.player1Striker, "Pictures/Marble1", "Transform1");

    ui.backButton = &iconButton("Back", canvas, {80, 84}, 100, "Pictures/IconBack", p::walnut);
    ui.shareButton = &iconButton("Share", canvas, {1000, 84}, 100, "Pictures/IconShare", p::blue);
    label("Title", canvas, {540, 84}, {600, 80}, spec.title, 44, p::cream, true);

    ui.banner = &buildBanner(canvas, ui);
    ui.foul = &buildFoulNotice(canvas);
    ui.adsLoadingPanel = &buildAdsLoading(canvas);
    buildVictoryPanel(canvas, ui);
    buildExitPanel(canvas, ui);
    shareScreenshotOn(*ui.shareButton, *ui.victoryShareButton);
    return ui;
}

}  // namespace ts
