/*
 * Connects the buttons that end or leave a match to gameManager operations, and adds two small
 * behaviours to the scene. Button presses go straight to the controller through listeners, while
 * the back key goes through the back button, so both share one path. The final score is read from
 * the controller's credited marbles each time it is refreshed.
 */
#include "assets/scenes/match_end_binding.h"

#include <algorithm>
#include <functional>
#include <string>

#include "match/game_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {
namespace {

// The parts passed in are built switched off, hence the true argument, which takes in inactive
// children.
Button* buttonInside(const Ref<GameObject>& part) {
    return part ? part->getComponentInChildren<Button>(true) : nullptr;
}

// A missing button costs a warning and leaves the other bindings intact. The listener holds a Ref
// and tests it at click time, so a press with an empty target does nothing. Binding twice would
// add a second listener.
void bind(Button* button, gameManager& match, void (gameManager::*operation)(), const char* what) {
    if (!button) {
        Log::warning(std::string("match end: no ") + what + " control to bind");
        return;
    }
    Ref<gameManager> target(match);
    button->onClick.addListener([target, operation] {
        if (target) (target.get()->*operation)();
    });
}

}  // namespace

void bindMatchEndControls(gameManager& match, const MatchEndControls& controls) {
    const VictoryView& victory = match.view.victory;
    bind(buttonInside(victory.prizeDisplay), match, &gameManager::WinCoin, "collect");
    bind(victory.tripleReward.get(), match, &gameManager::onClickof3xRewardADButton,
         "triple-reward");
    bind(buttonInside(victory.endControls), match, &gameManager::OnContinueBtnClicked, "continue");
    bind(controls.exitYes, match, &gameManager::onYesButtonClickedOnExitPanel, "exit yes");
    bind(controls.exitNo, match, &gameManager::onNoButtonClickedOnExitPanel, "exit no");
    bind(controls.back, match, &gameManager::onBackButtonClicked, "back");
    if (match.victoryPanel) {
        auto& score = match.victoryPanel->addComponent<FinalScoreView>();
        score.match = Ref<gameManager>(match);
        // A missing label leaves its Ref empty, which refresh skips.
        for (std::size_t i = 0; i < score.labels.size(); ++i)
            if (controls.finalScores[i]) score.labels[i] = Ref<Text>(*controls.finalScores[i]);
    }
    if (controls.back) {
        auto& key = controls.back->gameObject().addComponent<BackKeyPress>();
        key.button = controls.back;
        key.unlessShowing = match.exitPanel;
    }
}

// The larger count goes first whichever side holds it: 4 and 9 credited marbles give "9 - 4". As
// this runs on every update, a label is written only when its text differs.
void FinalScoreView::refresh() {
    if (!match) return;
    const std::size_t a = match->creditedMarbles1.size(), b = match->creditedMarbles2.size();
    const std::string score =
        std::to_string(std::max(a, b)) + " - " + std::to_string(std::min(a, b));
    for (const Ref<Text>& label : labels)
        if (label && label->text != score) label->text = score;
}

void FinalScoreView::inspect(Inspector& in) {
    static const MemberTable<FinalScoreView> members{
        {"match", &FinalScoreView::match},
    };
    members.list(*this, in);
}

void BackKeyPress::update() {
    if (!Input::getKeyDown("back") || !button) return;
    // An empty unlessShowing never blocks the key.
    if (unlessShowing && unlessShowing->activeInHierarchy()) return;
    button->click();
}

void BackKeyPress::inspect(Inspector& in) {
    static const MemberTable<BackKeyPress> members{
        {"button", &BackKeyPress::button},
        {"unlessShowing", &BackKeyPress::unlessShowing},
    };
    members.list(*this, in);
}

}  // namespace ts
