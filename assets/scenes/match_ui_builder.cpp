#include "assets/scenes/match_ui_builder.h"

#include "assets/scenes/match_geometry.h"
#include "assets/scenes/match_online_indicator.h"
#include "assets/scenes/ui_kit.h"
#include "base/tags.h"
#include "match/collected_tray.h"
#include "match/drop_layer.h"
#include "match/shot_hint.h"
#include "match/turn_banner.h"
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
/// How long the turn banner shows.
constexpr float kBannerSeconds = 1.4f;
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

// The tray (tagged `tag`): nine sockets in two rows, each with its marble picture shown once that
// marble has landed. Flights aim at it: it keeps its world position under its centre on screen.
GameObject& buildTray(GameObject& canvas, Vec2 centre, const char* tag, const char* marble) {
    constexpr int kSlots = 9, kPerRow = 5;
    constexpr float kPitch = 56, kRowPitch = 60, kSocket = 2 * g::marbleRadius * g::canvasPerWorld;
    constexpr Vec2 size{kPerRow * kPitch + 14, 2 * kRowPitch + 16};
    UiImage& panel = shape(std::string(tag) + "Tray", canvas, centre, size, {0, 0, 0, 0.3f}, 26);
    panel.raycastTarget = false;
    GameObject& tray = panel.gameObject();
    tray.setTag(tag);
    tray.transform().setPosition(g::worldOf(centre, g::holderDepth));
    auto& collected = tray.addComponent<CollectedTray>();
    collected.player1 = std::string_view(tag) == tags::tray1;
    for (int k = 0; k < kSlots; ++k) {
        const int row = k / kPerRow, column = k % kPerRow;
        // The second row's four sit between the first row's five.
        const float x = size.x / 2 + (column - (row == 0 ? 2.0f : 1.5f)) * kPitch;
        const float y = size.y / 2 + (row - 0.5f) * kRowPitch;
        UiImage& socket =
            shape("Socket", tray, {x, y}, {kSocket, kSocket}, {0, 0, 0, 0.28f}, kSocket / 2);
        socket.raycastTarget = false;
        UiImage& shown = ui_kit::picture("Marble", socket.gameObject(), {kSocket / 2, kSocket / 2},
                                         {kSocket, kSocket}, marble);
        shown.setEnabled(false);
        collected.slots.emplace_back(&shown);
    }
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
    auto& tint = ring.gameObject().addComponent<TimerRingTint>();
    side.timerImage = &ring;
    UiImage& badge =
        shape("Seconds", ring.gameObject(), {107, 107}, {120, 120}, {0, 0, 0, 0.6f}, 60);
    badge.raycastTarget = false;
    tint.secondsLabel =
        &label("Label", badge.gameObject(), {60, 60}, {120, 110}, "", 80, p::cream, true);
    badge.gameObject().setActive(false);
    tint.secondsBadge = &badge.gameObject();

    label("TrayTitle", canvas, {895, panelY - 62}, {300, 50}, "COLLECTED", 30, p::cream, true);
    side.tray = &buildTray(canvas, {895, panelY + 40}, trayTag, marble);
    side.slider = &buildSlider(canvas, name + "Slider", sliderY, striker, side.parts.sliderSkin);
    return side;
}

// Flying marble pictures are drawn here: after the banner, before the notices and panels.
void buildDropLayer(GameObject& canvas) {
    fill("Drops", canvas).addComponent<DropLayer>();
}

void buildShotHint(GameObject& canvas) {
    GameObject& hint = fill("ShotHint", canvas);
    auto& behaviour = hint.addComponent<ShotHint>();
    constexpr Vec2 size{800, 96};
    UiImage& bubble = shape("Bubble", hint, {540, 1180}, size, p::walnut, size.y / 2, true);
    label("Text", bubble.gameObject(), size * 0.5f, {size.x - 40, size.y - 16},
          "Drag back from the striker to shoot", 34, p::cream, true);
    noPresses(hint);
    behaviour.bubble = &bubble.gameObject();
}

/// The canvas anchor (shares of the canvas) at the centre of a side's panel.
Vec2 anchorOver(const GameObject& panel) {
    const auto* rt = panel.getComponent<RectTransform>();
    const Vec2 centre = rt->anchoredPosition + rt->sizeDelta * 0.5f;
    return {centre.x / g::canvasWidth, centre.y / g::canvasHeight};
}

// The banner plays over the panel of the side to move, never over the board, and is gone in well
// under two seconds.
GameObject& buildBanner(GameObject& canvas, MatchUi& ui) {
    constexpr Vec2 size{700, 150};
    GameObject& banner = GameObject::create("TurnBanner", &canvas);
    banner.setTag(std::string(tags::turnBanner));
    auto& rt = banner.addComponent<RectTransform>();
    rt.place({0.5f, 0.5f}, size);
    rt.alpha = 0;
    auto& placing = banner.addComponent<TurnBanner>();
    placing.player1Anchor = anchorOver(*ui.side1.panel);
    placing.player2Anchor = anchorOver(*ui.side2.panel);
    placing.placeFor(true);
    shape("Ribbon", banner, size * 0.5f, size, p::walnut, size.y / 2, true);
    ui.bannerText =
        &label("Text", banner, size * 0.5f, {size.x - 60, size.y - 20}, "", 64, p::gold, true);
    noPresses(banner);

    auto& animator = banner.addComponent<Animator>();
    ui.bannerAnimator = &animator;
    AnimationClip clip;
    clip.name = "PlayerTurn";
    clip.length = kBannerSeconds;
    clip.tracks = {
        AnimationTrack::position("",
                                 {{0, {-80, 0}}, {0.2f, {0, 0}}, {1.1f, {0, 0}}, {1.4f, {80, 0}}}),
        AnimationTrack::alpha("", {{0, 0}, {0.2f, 1}, {1.1f, 1}, {1.4f, 0}}),
        AnimationTrack::scale("", {{0, {0.85f, 0.85f, 1}}, {0.2f, {1, 1, 1}}}),
    };
    animator.clips.push_back(std::move(clip));
    return banner;
}

// The victory panel's card, a column on the canvas between the two side panels: the result
// card's title band, picture, name, line and score, then one slot for each row that comes over it
// (the prize, the triple reward or continue, share, the replay row, refusals). No two overlap.
constexpr float kCardTop = 380;
constexpr Vec2 kCardSize{860, 1160};
constexpr float kPrizeY = kCardTop + 700;     // the prize row
constexpr float kActionY = kCardTop + 830;    // the triple reward, or continue
constexpr float kShareY = kCardTop + 945;     // share
constexpr float kMessageY = kCardTop + 1130;  // refusals

// A result card: a title band in `accent` with `title` in `titleColour`, a glowing picture frame
// (child 0 -> child 1 picture), a name plate (child 1 -> child 0 name), a line under the name and
// the final score (child 4).
ResultCardView buildResultCard(GameObject& panel, const std::string& name, const std::string& title,
                               Color accent, Color titleColour, const std::string& line) {
    ResultCardView view;
    const float middle = kCardSize.x / 2;
    UiImage& card =
        shape(name, panel, {540, kCardTop + kCardSize.y / 2}, kCardSize, p::panel, 40, true);
    GameObject& c = card.gameObject();
    view.card = &c;
    GameObject& frame = box("PictureFrame", c, {middle, 250}, {220, 220});
    shape("Glow", frame, {110, 110}, {220, 220}, accent, 110);
    view.picture =
        &ui_kit::picture("Picture", frame, {110, 110}, {190, 190}, "Pictures/Character0");
    GameObject& plate = box("NamePlate", c, {middle, 410}, {760, 76});
    view.name = &label("Name", plate, {380, 38}, {760, 76}, "", 54, p::walnut, true);
    UiImage& header = shape("Header", c, {middle, 65}, {kCardSize.x, 130}, accent, 40);
    label("Title", header.gameObject(), {middle, 65}, {kCardSize.x - 80, 110}, title, 68,
          titleColour, true);
    label("Line", c, {middle, 484}, {760, 56}, line, 40, p::walnut, true);
    label("Score", c, {middle, 570}, {760, 100}, "", 84, p::ink, true);
    c.setActive(false);
    return view;
}

Text* scoreOf(const ResultCardView& card) {
    return card.card->child(4)->getComponent<Text>();
}

}  // namespace

UiSlot endCardReplaySlot() {
    return {{540, kCardTop + 1045}, {760, 100}};
}

namespace {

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
    ui.finalScores = {scoreOf(v.winner), scoreOf(v.loser)};

    const Vec2 rowSize{760, 124};
    UiImage& row = shape("PrizeDisplay", panel, {540, kPrizeY}, rowSize, p::panelHeader, 36);
    GameObject& prize = row.gameObject();
    markPanel(prize);
    v.prizeDisplay = &prize;
    v.prizeLabel = &label("Prize", prize, {270, 62}, {260, 110}, "", 64, p::walnut, true,
                          TextAlign::MiddleLeft);
    ui_kit::picture("Coin", prize, {90, 62}, {90, 90}, "Pictures/Coin");
    button("Collect", prize, {580, 62}, {320, 104}, "COLLECT", p::green, 50);
    prize.setActive(false);

    Button& triple = button("TripleReward", panel, {540, kActionY}, {600, 116}, "3X REWARD",
                            p::gold, 54, p::ink);
    markPanel(triple.gameObject());
    triple.gameObject().setActive(false);
    v.tripleReward = &triple;

    GameObject& controls = box("Controls", panel, {540, kActionY}, {760, 120});
    markPanel(controls);
    button("Continue", controls, {380, 60}, {520, 116}, "CONTINUE", p::green, 56);
    controls.setActive(false);
    v.endControls = &controls;

    GameObject& share = box("ShareRow", panel, {540, kShareY}, {760, 100});
    markPanel(share);
    ui.victoryShareButton = &button("Share", share, {380, 50}, {400, 96}, "SHARE", p::blue, 48);
    share.setActive(false);
    v.commonControls = &share;

    v.message = &label("Message", panel, {540, kMessageY}, {760, 48}, "", 34, p::red, true);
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
    markPanel(notice.gameObject());  // fades in and out like the panels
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

MatchUi buildMatchUi(const MatchUiDef& def) {
    MatchUi ui;
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>().referenceResolution = {g::canvasWidth, g::canvasHeight};
    ui.canvas = &canvas;

    const float boardTop = g::canvasOf(0, g::frameHalf).y,
                boardBottom = g::canvasOf(0, -g::frameHalf).y;
    ui.side2 =
        buildSide(canvas, "Player2", boardTop - 241, boardTop - 56, def.player2Picture,
                  def.player2Name, def.player2Striker, "Pictures/Marble2", tags::tray2.data());
    ui.side1 =
        buildSide(canvas, "Player1", boardBottom + 241, boardBottom + 56, def.player1Picture,
                  def.player1Name, def.player1Striker, "Pictures/Marble1", tags::tray1.data());

    ui.backButton = &iconButton("Back", canvas, {80, 84}, 100, "Pictures/IconBack", p::walnut);
    ui.shareButton = &iconButton("Share", canvas, {1000, 84}, 100, "Pictures/IconShare", p::blue);
    label("Title", canvas, {540, 84}, {600, 80}, def.title, 44, p::cream, true);

    ui.banner = &buildBanner(canvas, ui);
    buildDropLayer(canvas);  // drawn above the banner, below the notices and panels
    buildShotHint(canvas);
    ui.foul = &buildFoulNotice(canvas);
    ui.adsLoadingPanel = &buildAdsLoading(canvas);
    buildVictoryPanel(canvas, ui);
    buildExitPanel(canvas, ui);
    shareScreenshotOn(*ui.shareButton, *ui.victoryShareButton);
    buildOnlineIndicator(canvas);
    return ui;
}

}  // namespace ts
