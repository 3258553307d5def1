/*
 * Builds the overlay of a watched match and keeps it in step with the Replays state. addReplayBar
 * creates the objects hidden and leaves references to them in a ReplayBarView, whose update() then
 * polls Replays and shows, hides, lights or rewrites them. The buttons do not touch the view: they
 * change Replays, and the next update() picks that up.
 */
#include "assets/scenes/replay_bar.h"

#include <string>

#include "assets/scenes/match_ui_builder.h"
#include "assets/scenes/ui_kit.h"
#include "match/shot_hint.h"
#include "platform/object.h"
#include "platform/replay.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
using ui_kit::button;
using ui_kit::shape;

// The strip under player 1's panel, clear of both sides' counts.
constexpr float kBarTop = 1788, kBarHeight = 128;
// Alpha of the placement sliders during a replay; afterwards they are set to 1, whatever they had
// before.
constexpr float kDimmedSlider = 0.35f;
constexpr Color kChosen = p::gold, kChosenCaption = p::ink, kIdleCaption = p::cream;

// Takes the caption from the button's child 0. A button with no child gets a null caption, which
// lightChoice() skips. The idle colour is kept here because END rests in green and the speeds in
// blue.
ReplayBarView::Choice choiceOf(Button& b, Color idle) {
    GameObject& face = b.gameObject();
    return {face.getComponent<UiImage>(),
            face.childCount() > 0 ? face.child(0)->getComponent<Text>() : nullptr, idle};
}

// The order of view.choices is fixed: 0 to 2 are the speeds 1, 2 and 4, and 3 is END.
// lightChoice() lists its flags in the same order, so change both together. The speed buttons are
// centred at 100, 265 and 430, which leaves 15 units between their 150-unit faces.
void addChoices(GameObject& bar, ReplayBarView& view) {
    const int speeds[] = {1, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        const int speed = speeds[i];
        Button& b = button("Speed" + std::to_string(speed), bar, {100 + 165.0f * float(i), 76},
                           {150, 84}, std::to_string(speed) + "X", p::blue, 42);
        b.onClick.addListener([speed] { Replays::setSpeed(speed); });
        view.choices[i] = choiceOf(b, p::blue);
    }
    Button& end = button("ToEnd", bar, {680, 76}, {200, 84}, "END", p::green, 42);
    end.onClick.addListener([] { Replays::leave(false); });
    view.choices[3] = choiceOf(end, p::green);
    // HOME is not stored in view.choices, so it never lights up. It differs from END only in the
    // flag passed to leave().
    button("Home", bar, {920, 76}, {240, 84}, "HOME", p::red, 42).onClick.addListener([] {
        Replays::leave(true);
    });
}

void addBadge(GameObject& host, ReplayBarView& view) {
    UiImage& badge = shape("Badge", host, {540, 84}, {400, 92}, p::red, 46, true);
    view.badge = &badge.gameObject();
    view.badgeText = &ui_kit::label("Label", badge.gameObject(), {200, 46}, {380, 84}, "REPLAY", 52,
                                    p::cream, true);
}

void addNoteCard(GameObject& host, ReplayBarView& view) {
    UiImage& card = shape("Note", host, {540, 960}, {940, 260}, p::panel, 36, true);
    view.noteCard = &card.gameObject();
    view.noteText =
        &ui_kit::label("Label", card.gameObject(), {470, 130}, {880, 230}, "", 38, p::ink, true);
    // Starts hidden and without text; update() shows it once there is a viewer note.
    card.gameObject().setActive(false);
}

Ref<GameObject> shotHintOn(const GameObject& canvas) {
    auto* hint = canvas.getComponentInChildren<ShotHint>(true);
    return hint ? Ref<GameObject>(&hint->gameObject()) : Ref<GameObject>();
}

}  // namespace

// update() calls this only when the watching state changes. As shownAsReplay_ starts false, a
// match that is played live leaves the hint and the sliders untouched.
void ReplayBarView::showMatchScreenAsReplay(bool watching) {
    shownAsReplay_ = watching;
    if (shotHint) shotHint->setActive(!watching);
    for (const Ref<RectTransform>& slider : sliders)
        if (slider) slider->alpha = watching ? kDimmedSlider : 1;
}

void ReplayBarView::lightChoice() {
    const bool toTheEnd = Replays::goingToEnd();
    const int speed = Replays::speed();
    // At most one flag is true. Going to the end outranks the speed: at speed 4 with END chosen,
    // only END is lit. A speed other than 1, 2 or 4 lights nothing.
    const bool lit[] = {!toTheEnd && speed == 1, !toTheEnd && speed == 2, !toTheEnd && speed == 4,
                        toTheEnd};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].face) choices[i].face->color = lit[i] ? kChosen : choices[i].idle;
        if (choices[i].caption) choices[i].caption->color = lit[i] ? kChosenCaption : kIdleCaption;
    }
}

// The bar and the match screen are switched before the early return, because the update that finds
// the replay over must still hide the one and restore the other.
void ReplayBarView::update() {
    const bool watching = Replays::watching();
    if (bar && bar->activeSelf() != watching) bar->setActive(watching);
    if (shownAsReplay_ != watching) showMatchScreenAsReplay(watching);
    if (!watching) return;
    if (progress) progress->fillAmount = Replays::progress();
    lightChoice();
    const std::string note = Replays::viewerNote();
    // The two sides are equal just when the card is in the wrong state: shown with no note, or
    // hidden with one.
    if (noteCard && noteCard->activeSelf() == note.empty()) noteCard->setActive(!note.empty());
    if (noteText) noteText->text = note;
    if (badgeText)
        badgeText->text = Replays::goingToEnd()
                              ? "REPLAY  >>"
                              : "REPLAY  " + std::to_string(Replays::speed()) + "X";
}

void addReplayBar(const MatchUi& ui) {
    if (!ui.canvas) return;
    GameObject& host = ui_kit::fill("ReplayBar", *ui.canvas);
    auto& view = host.addComponent<ReplayBarView>();
    GameObject& panel = ui_kit::fill("Panel", host);
    view.bar = &panel;
    addBadge(panel, view);
    addNoteCard(panel, view);
    // The centre is 1788 + 64 = 1852, so the bar covers 1788 to 1916 of the canvas's 1920 units.
    GameObject& bar =
        ui_kit::box("Bar", panel, {540, kBarTop + kBarHeight / 2}, {1080, kBarHeight});
    shape("Back", bar, {540, kBarHeight / 2}, {1080, kBarHeight}, p::dim);
    shape("Track", bar, {540, 16}, {1000, 16}, p::panelHeader, 8);
    UiImage& done = shape("Progress", bar, {540, 16}, {1000, 16}, p::gold, 8);
    done.fillMethod = UiImage::FillMethod::Horizontal;
    done.fillAmount = 0;
    view.progress = &done;
    addChoices(bar, view);

    view.shotHint = shotHintOn(*ui.canvas);
    // A side without a slider leaves its Ref empty, and the dimming skips it.
    for (std::size_t i = 0; i < 2; ++i)
        if (const Slider* slider = (i == 0 ? ui.side1 : ui.side2).slider)
            view.sliders[i] = slider->gameObject().getComponent<RectTransform>();
    // Only the panel is hidden. The view sits on its parent, the host, so it can still update and
    // bring the panel back.
    panel.setActive(false);
}

}  // namespace ts
