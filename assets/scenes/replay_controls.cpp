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

void shareReplay() {
    const std::string file = Replays::lastMatchFile();
    if (file.empty()) {
        Log::info("replay: no replay of this match to share");
        return;
    }
    ShareSheet::share({file, "A match of Tumbleshot", "Watch how this match went."});
}

GameObject& addReplayRow(GameObject& canvas) {
    GameObject& row = box("ReplayRow", canvas, {540, 1760}, {900, 120});
    button("WatchAgain", row, {225, 60}, {420, 110}, "WATCH AGAIN", p::blue, 46)
        .onClick.addListener([] {
            if (!Replays::watchLastMatch()) Log::info("replay: no replay of this match to watch");
        });
    button("ShareReplay", row, {675, 60}, {420, 110}, "SHARE REPLAY", p::walnut, 46)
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
    if (!canvas || !ui.victoryPanel) return;
    GameObject& row = addReplayRow(*canvas);
    // On the canvas, which stays active while the row is hidden.
    auto& view = canvas->addComponent<ReplayRowView>();
    view.victoryPanel = ui.victoryPanel;
    view.replayRow = &row;
    addReplayBar(ui);
}

}  // namespace ts
