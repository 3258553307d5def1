#include "assets/scenes/replay_controls.h"

#include "assets/scenes/match_ui_builder.h"
#include "assets/scenes/ui_kit.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/replay.h"
#include "platform/share.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
using ui_kit::box;
using ui_kit::button;

void shareReplay() {
    const std::string file = Replays::lastMatchFile();
    if (file.empty()) {
        Log::info("replay: no replay of this match to share");
        return;
    }
    ShareSheet::share({file, "A match of Tumbleshot", "Watch how this match went."});
}

GameObject& addReplayRow(GameObject& canvas) {
    // On the victory panel's card, under its share row.
    const UiSlot slot = endCardReplaySlot();
    GameObject& row = box("ReplayRow", canvas, slot.center, slot.size);
    const Vec2 half{slot.size.x / 4, slot.size.y / 2}, face{slot.size.x / 2 - 20, slot.size.y - 4};
    button("WatchAgain", row, half, face, "WATCH AGAIN", p::blue, 38).onClick.addListener([] {
        if (!Replays::watchLastMatch()) Log::info("replay: no replay of this match to watch");
    });
    button("ShareReplay", row, {half.x * 3, half.y}, face, "SHARE REPLAY", p::walnut, 38)
        .onClick.addListener(shareReplay);
    row.setActive(false);
    return row;
}

void addReplayBar(GameObject& canvas, GameObject& victoryPanel, GameObject& row) {
    GameObject& host = box("ReplayBar", canvas, {540, 1800}, {1080, 240});
    GameObject& panel = ui_kit::fill("Panel", host);
    ui_kit::shape("Back", panel, {540, 120}, {1040, 220}, p::dim, 30);
    ui_kit::shape("Track", panel, {540, 50}, {960, 28}, p::panelHeader, 14);
    UiImage& done = ui_kit::shape("Progress", panel, {540, 50}, {960, 28}, p::gold, 14);
    done.fillMethod = UiImage::FillMethod::Horizontal;
    done.fillAmount = 0;
    const int speeds[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const int speed = speeds[i];
        button("Speed" + std::to_string(speed), panel, {110 + 170.0f * float(i), 150}, {150, 100},
               std::to_string(speed) + "X", p::blue, 44)
            .onClick.addListener([speed] { Replays::setSpeed(speed); });
    }
    button("ToEnd", panel, {700, 150}, {200, 100}, "END", p::green, 44).onClick.addListener([] {
        Replays::leave(false);
    });
    button("Home", panel, {930, 150}, {200, 100}, "HOME", p::red, 44).onClick.addListener([] {
        Replays::leave(true);
    });
    auto& view = host.addComponent<ReplayBarView>();
    view.panel = &panel;
    view.progress = &done;
    view.victoryPanel = &victoryPanel;
    view.replayRow = &row;
    panel.setActive(false);
}

}  // namespace

void ReplayBarView::update() {
    const bool watching = Replays::watching();
    if (panel && panel->activeSelf() != watching) panel->setActive(watching);
    if (progress) progress->fillAmount = Replays::progress();
    const bool offered = victoryPanel && victoryPanel->activeInHierarchy() && !watching;
    if (replayRow && replayRow->activeSelf() != offered) replayRow->setActive(offered);
}

void addReplayControls(GameObject& victoryPanel) {
    GameObject* canvas = victoryPanel.parent();
    if (!canvas) return;
    GameObject& row = addReplayRow(*canvas);
    addReplayBar(*canvas, victoryPanel, row);
}

}  // namespace ts
