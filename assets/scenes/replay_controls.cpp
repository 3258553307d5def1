/*
 * Puts a row with a watch and a share button on the match canvas and shows it only while the
 * victory panel is up and no replay is being watched. addReplayControls builds the row, lets a
 * ReplayRowView on the canvas poll for that condition, and then adds the viewer's bar.
 */
#include "assets/scenes/replay_controls.h"

#include "assets/scenes/match_ui_builder.h"
#include "assets/scenes/replay_bar.h"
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

// With no file for the last match it logs and returns, and the share sheet is not opened.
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
    // Each button takes half of the row. In a slot 800 wide the centres are 200 and 600 and the
    // faces 380, which leaves 20 units between them and 10 at either edge.
    const Vec2 half{slot.size.x / 4, slot.size.y / 2}, face{slot.size.x / 2 - 20, slot.size.y - 4};
    button("WatchAgain", row, half, face, "WATCH AGAIN", p::blue, 38).onClick.addListener([] {
        if (!Replays::watchLastMatch()) Log::info("replay: no replay of this match to watch");
    });
    button("ShareReplay", row, {half.x * 3, half.y}, face, "SHARE REPLAY", p::walnut, 38)
        .onClick.addListener(shareReplay);
    row.setActive(false);
    return row;
}

}  // namespace

void ReplayRowView::update() {
    const bool offered = victoryPanel && victoryPanel->activeInHierarchy() && !Replays::watching();
    if (replayRow && replayRow->activeSelf() != offered) replayRow->setActive(offered);
}

void addReplayControls(const MatchUi& ui) {
    GameObject* canvas = ui.canvas;
    // Without a canvas or a victory panel nothing is added, not even the viewer's bar.
    if (!canvas || !ui.victoryPanel) return;
    GameObject& row = addReplayRow(*canvas);
    // On the canvas, which stays active while the row is hidden.
    auto& view = canvas->addComponent<ReplayRowView>();
    view.victoryPanel = ui.victoryPanel;
    view.replayRow = &row;
    addReplayBar(ui);
}

}  // namespace ts
