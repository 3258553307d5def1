// The end of a match: the victory panel and its reveals, and every way out of the match (collect,
// continue, the triple reward, the exit panel).

#include <string>

#include "home/coin_purse.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "match/game_manager.h"
#include "match/match_ads.h"
#include "match/match_tally.h"
#include "match/pocketed_marble.h"
#include "match/timer.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr float kRefusalSeconds = 1.5f;

void setActive(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void playSound(const char* name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

void addToStoredInt(std::string_view key, int amount) {
    Prefs::setInt(key, Prefs::getInt(key) + amount);
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// ---- Victory ----------------------------------------------------------------------------------

void gameManager::showVictory(bool player1Won) {
    MatchTally::of(*this).decide(*this, player1Won);
    // The panel covers the trays: every count it opens over is the final one.
    for (PocketedMarble* flying : GameObject::findObjectsOfType<PocketedMarble>())
        flying->landNow();
    refreshCountLabels();
    if (player1Won)
        for (Rigidbody* body : GameObject::findObjectsOfType<Rigidbody>()) body->setVelocity({});
    playSound("VictoryPanel");

    const MatchAssets& home = MatchAssets::current();
    bool computerWon = !player1Won && isVsComp;
    const ResultCardView& card = computerWon ? view.victory.loser : view.victory.winner;
    setActive(card.card, true);
    bool showsPlayer2 = !player1Won && !isVsComp;
    if (card.picture)
        card.picture->sprite =
            showsPlayer2
                ? MatchAssets::entry(home.characters2,
                                     Prefs::getInt(ResourceManager::CurrentSelectedPlayer2),
                                     "characters2")
                : MatchAssets::entry(home.characters,
                                     Prefs::getInt(ResourceManager::CurrentSelectedPlayer),
                                     "characters");
    if (card.name) card.name->text = shownName(!showsPlayer2);

    if (player1Won && isVsComp) {
        if (view.victory.tripleReward) view.victory.tripleReward->gameObject().setActive(true);
        Timer::Schedule(*this, 3.0f, [this] { revealPrize(); });
    } else {
        Timer::Schedule(*this, 1.0f, [this] { revealEndControls(); });
    }
    setActive(victoryPanel, true);
    isGameStop = false;
}

void gameManager::revealPrize() {
    setActive(view.victory.commonControls, true);
    setActive(view.victory.prizeDisplay, true);
    if (view.victory.prizeLabel)
        view.victory.prizeLabel->text =
            " +" + HomeScript::FormatNumber(2 * MatchAssets::current().matchPrize);
}

void gameManager::revealEndControls() {
    setActive(view.victory.commonControls, true);
    setActive(view.victory.endControls, true);
}

void gameManager::fixedUpdate() {
    MatchTally::of(*this).follow(*this);
    // Brings the triple-reward button back whichever path disabled it; one task per step until
    // the first has run.
    if (!victoryShowing() || !isVsComp) return;
    if (view.victory.tripleReward && !view.victory.tripleReward->interactable)
        Timer::Schedule(*this, kRefusalSeconds, [this] { restoreTripleRewardButton(); });
}

void gameManager::restoreTripleRewardButton() {
    setInteractable(view.victory.tripleReward, true);
    if (view.victory.message) view.victory.message->text.clear();
}

// ---- Ways out ---------------------------------------------------------------------------------

bool gameManager::alreadyLeaving() {
    if (leavingMatch) {
        Log::info("match end already chosen; press ignored");
        return true;
    }
    leavingMatch = true;
    return false;
}

void gameManager::goHome() {
    if (SceneManager::loadSceneAsync("HomeScene")) return;
    Log::warning("the home screen cannot be loaded; the match screen stays");
    leavingMatch = false;
    // The victory panel's controls take presses again (a prize already paid is not paid twice).
    if (victoryShowing()) return;
    // The exit panel comes back with the match frozen: yes tries again, no plays on.
    setInteractable(view.exitYes, true);
    setInteractable(view.exitNo, true);
    setActive(exitPanel, true);
    Time::setTimeScale(0);
}

void gameManager::WinCoin() {
    if (alreadyLeaving()) return;
    const MatchEndRecord record(*this);
    playSound("ButtonClick");
    if (!prizePaid) CoinPurse::pay(MatchAssets::current().matchPrize, 2);
    prizePaid = true;
    if (!rateUsCounted) addToStoredInt(ResourceManager::FirstRateUsShow, 1);
    rateUsCounted = true;
    leaveFinishedMatch(MatchInterstitial::GameWon);
}

void gameManager::OnContinueBtnClicked() {
    if (alreadyLeaving()) return;
    const MatchEndRecord record(*this);
    playSound("ButtonClick");
    if (!rateUsCounted) addToStoredInt(ResourceManager::FirstRateUsShow, 1);
    rateUsCounted = true;
    leaveFinishedMatch(MatchInterstitial::GameLose);
}

void gameManager::leaveFinishedMatch(MatchInterstitial placement) {
    Timer::Schedule(*this, 1.0f, [this, placement] {
        if (!Device::networkReachable()) {
            goHome();
            return;
        }
        Timer::Schedule(*this, 1.0f, [this, placement] {
            showThenRequest(placement);
            goHome();
        });
    });
}

void gameManager::showThenRequest(MatchInterstitial placement) {
    if (MatchAds* ads = MatchAds::live()) ads->showInterstitial(placement);
}

void gameManager::onClickof3xRewardADButton() {
    if (leavingMatch || prizePaid) return;
    playSound("ButtonClick");
    if (Device::networkReachable()) {
        if (MatchAds* ads = MatchAds::live()) {
            ads->showTripleReward();
        } else {
            Log::warning("triple reward: no ad manager");
        }
        return;
    }
    setInteractable(view.victory.tripleReward, false);
    if (view.victory.message) view.victory.message->text = "NO INTERNET CONNECTION.";
    Timer::Schedule(*this, kRefusalSeconds, [this] { restoreTripleRewardButton(); });
}

void gameManager::Win3xReward() {
    Log::info("Get Reward by watching Ad!");
    if (alreadyLeaving()) return;
    const MatchEndRecord record(*this);
    if (!prizePaid) CoinPurse::pay(MatchAssets::current().matchPrize, 3);
    prizePaid = true;
    Timer::Schedule(*this, 0.75f, [this] { goHome(); });
}

void gameManager::onBackButtonClicked() {
    playSound("ButtonClick");
    playSound("PanelSound");
    setActive(exitPanel, true);
    Time::setTimeScale(0);
}

void gameManager::onYesButtonClickedOnExitPanel() {
    if (leavingMatch) return;
    const MatchEndRecord record(*this);
    Time::setTimeScale(1);
    playSound("ButtonClick");
    if (!Device::networkReachable()) {
        goHome();
        return;
    }
    // The panel stays up, its answers given, until the home screen replaces the match.
    leavingMatch = true;
    setInteractable(view.exitYes, false);
    setInteractable(view.exitNo, false);
    Timer::Schedule(*this, 1.0f, [this] {
        showThenRequest(MatchInterstitial::GameBack);
        Timer::Schedule(*this, 0.25f, [this] { goHome(); });
    });
}

void gameManager::onNoButtonClickedOnExitPanel() {
    Time::setTimeScale(1);
    playSound("ButtonClick");
    setActive(exitPanel, false);
}

}  // namespace ts
