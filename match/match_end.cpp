// The end of a match: the victory panel and its reveals, and every way out of the match (collect,
// continue, the triple reward, the exit panel).

#include <string>

#include "base/scene_names.h"
#include "base/timer.h"
#include "home/coin_purse.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "match/game_manager.h"
#include "match/match_ads.h"
#include "match/match_tally.h"
#include "match/pocketed_marble.h"
#include "match/side_panels.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

// Used twice: how long the refusal message stands, and how long the triple-reward button stays
// disabled before it answers again.
constexpr float kRefusalSeconds = 1.5f;

void setActive(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void playSound(const char* name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

// Reads, adds and writes back. The callers hold a MatchEndRecord, so the new count is saved
// together with the prize and the statistics.
void addToStoredInt(std::string_view key, int amount) {
    Prefs::setInt(key, Prefs::getInt(key) + amount);
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// ---- Victory ----------------------------------------------------------------------------------

void MatchEnd::showVictory(gameManager& m, bool player1Won) {
    // Counts the match before any way out can pay, so that a later MatchEndRecord only adds its
    // coins to a match already counted.
    MatchTally::of(m).decide(m, player1Won);
    // The panel covers the trays: every count it opens over is the final one.
    for (PocketedMarble* flying : GameObject::findObjectsOfType<PocketedMarble>())
        flying->landNow();
    // Uses the credited totals, not the marbles landed so far, so the counts agree with the result
    // even for a picture that was still in the air.
    side_panels::showCounts(m.view, m.creditedMarbles1.size(), m.creditedMarbles2.size());
    if (player1Won)
        for (Rigidbody* body : GameObject::findObjectsOfType<Rigidbody>()) body->setVelocity({});
    playSound("VictoryPanel");

    const MatchAssets& home = MatchAssets::current();
    // Only a loss to the computer uses the loser card. When player 2 beats player 1 in a match of
    // two people, the winner card opens with player 2's picture and name.
    bool computerWon = !player1Won && m.isVsComp;
    const ResultCardView& card = computerWon ? m.view.victory.loser : m.view.victory.winner;
    setActive(card.card, true);
    bool showsPlayer2 = !player1Won && !m.isVsComp;
    if (card.picture)
        card.picture->sprite =
            showsPlayer2
                ? MatchAssets::entry(home.characters2,
                                     Prefs::getInt(ResourceManager::CurrentSelectedPlayer2),
                                     "characters2")
                : MatchAssets::entry(home.characters,
                                     Prefs::getInt(ResourceManager::CurrentSelectedPlayer),
                                     "characters");
    if (card.name) card.name->text = side_panels::shownName(!showsPlayer2);

    // A win over the computer shows the triple-reward button at once and holds the prize and
    // common controls back for 3 seconds. Every other result gets its controls after 1 second.
    if (player1Won && m.isVsComp) {
        if (m.view.victory.tripleReward) m.view.victory.tripleReward->gameObject().setActive(true);
        Timer::Schedule(m, 3.0f, [this, &m] { revealPrize(m); });
    } else {
        Timer::Schedule(m, 1.0f, [this, &m] { revealEndControls(m); });
    }
    setActive(m.victoryPanel, true);
    m.matchOver();
}

void MatchEnd::revealPrize(gameManager& m) {
    setActive(m.view.victory.commonControls, true);
    setActive(m.view.victory.prizeDisplay, true);
    // Shows the same double stake that collect pays: a matchPrize of 100 gives the label for 200.
    // Change both together.
    if (m.view.victory.prizeLabel)
        m.view.victory.prizeLabel->text =
            " +" + HomeScript::FormatNumber(2 * MatchAssets::current().matchPrize);
}

void MatchEnd::revealEndControls(gameManager& m) {
    setActive(m.view.victory.commonControls, true);
    setActive(m.view.victory.endControls, true);
}

void MatchEnd::keepTripleRewardAnswering(gameManager& m) {
    // Brings the triple-reward button back whichever path disabled it; one task per step until
    // the first has run.
    if (!showing(m) || !m.isVsComp) return;
    if (m.view.victory.tripleReward && !m.view.victory.tripleReward->interactable)
        Timer::Schedule(m, kRefusalSeconds, [this, &m] { restoreTripleRewardButton(m); });
}

// Running this more than once is harmless, which matters because several scheduled tasks can call
// it for one disabled button.
void MatchEnd::restoreTripleRewardButton(gameManager& m) {
    setInteractable(m.view.victory.tripleReward, true);
    if (m.view.victory.message) m.view.victory.message->text.clear();
}

// ---- Ways out ---------------------------------------------------------------------------------

bool MatchEnd::alreadyLeaving() {
    if (leavingMatch) {
        Log::info("match end already chosen; press ignored");
        return true;
    }
    // Stays set until goHome finds the load refused, so a second press during the delays before
    // the scene change cannot start another exit.
    leavingMatch = true;
    return false;
}

// The last step of every way out. On a refused load it clears leavingMatch but keeps prizePaid and
// rateUsCounted, so the player can try again without being paid or counted twice.
void MatchEnd::goHome(gameManager& m) {
    if (SceneManager::loadSceneAsync(scenes::home)) return;
    Log::warning("the home screen cannot be loaded; the match screen stays");
    leavingMatch = false;
    // The victory panel's controls take presses again (a prize already paid is not paid twice).
    if (showing(m)) return;
    // The exit panel comes back with the match frozen: yes tries again, no plays on.
    setInteractable(m.view.exitYes, true);
    setInteractable(m.view.exitNo, true);
    setActive(m.exitPanel, true);
    // leaveFromExitPanel had already set the time scale back to 1, so the freeze has to be renewed
    // along with the panel.
    Time::setTimeScale(0);
}

void MatchEnd::collect(gameManager& m) {
    if (alreadyLeaving()) return;
    // Must be created before the payment, because it notes the balance at that moment. With a
    // stake of 100 and 1000 coins, the purse ends at 1200 and the record adds 200 to the coins won
    // when this function returns.
    const MatchEndRecord record(m);
    playSound("ButtonClick");
    if (!prizePaid) CoinPurse::pay(MatchAssets::current().matchPrize, 2);
    prizePaid = true;
    if (!rateUsCounted) addToStoredInt(ResourceManager::FirstRateUsShow, 1);
    rateUsCounted = true;
    leaveFinishedMatch(m, MatchInterstitial::GameWon);
}

void MatchEnd::continueHome(gameManager& m) {
    if (alreadyLeaving()) return;
    // Nothing is paid here, so the record sees an unchanged balance and adds 0 coins; it still
    // saves the rate-us count in the same transaction.
    const MatchEndRecord record(m);
    playSound("ButtonClick");
    if (!rateUsCounted) addToStoredInt(ResourceManager::FirstRateUsShow, 1);
    rateUsCounted = true;
    leaveFinishedMatch(m, MatchInterstitial::GameLose);
}

// Leaves after 1 second when offline, or after 2 seconds when online with the interstitial asked
// for just before the scene load. The network is checked when the first delay ends, not at the
// press.
void MatchEnd::leaveFinishedMatch(gameManager& m, MatchInterstitial placement) {
    Timer::Schedule(m, 1.0f, [this, &m, placement] {
        if (!Device::networkReachable()) {
            goHome(m);
            return;
        }
        Timer::Schedule(m, 1.0f, [this, &m, placement] {
            showThenRequest(placement);
            goHome(m);
        });
    });
}

void MatchEnd::showThenRequest(MatchInterstitial placement) {
    // The provider is looked up at the moment of showing, since an ad manager may have gone during
    // the delay. Without one the exit simply goes on.
    if (MatchAds* ads = MatchAds::live()) ads->showInterstitial(placement);
}

void MatchEnd::askTripleReward(gameManager& m) {
    // Both flags are needed: after a refused load leavingMatch is false again, yet the prize may
    // already be paid, and an ad must not be offered for it.
    if (leavingMatch || prizePaid) return;
    playSound("ButtonClick");
    if (Device::networkReachable()) {
        if (MatchAds* ads = MatchAds::live()) {
            // Asking does not mark the match as being left; only the payout does. Collect
            // therefore still works if no ad is watched to its end.
            ads->showTripleReward();
        } else {
            Log::warning("triple reward: no ad manager");
        }
        return;
    }
    setInteractable(m.view.victory.tripleReward, false);
    if (m.view.victory.message) m.view.victory.message->text = "NO INTERNET CONNECTION.";
    Timer::Schedule(m, kRefusalSeconds, [this, &m] { restoreTripleRewardButton(m); });
}

void MatchEnd::payTripleReward(gameManager& m) {
    Log::info("Get Reward by watching Ad!");
    // If collect was chosen while the ad was pending, this returns and the triple prize is not
    // added to the double one.
    if (alreadyLeaving()) return;
    const MatchEndRecord record(m);
    if (!prizePaid) CoinPurse::pay(MatchAssets::current().matchPrize, 3);
    prizePaid = true;
    Timer::Schedule(m, 0.75f, [this, &m] { goHome(m); });
}

void MatchEnd::openExitPanel(gameManager& m) {
    playSound("ButtonClick");
    playSound("PanelSound");
    setActive(m.exitPanel, true);
    // The time scale is global, so both answers of the panel must set it back to 1.
    Time::setTimeScale(0);
}

void MatchEnd::leaveFromExitPanel(gameManager& m) {
    if (leavingMatch) return;
    // For a match not yet decided, the end of this scope closes its tally as not won and with 0
    // coins.
    const MatchEndRecord record(m);
    Time::setTimeScale(1);
    playSound("ButtonClick");
    if (!Device::networkReachable()) {
        goHome(m);
        return;
    }
    // The panel stays up, its answers given, until the home screen replaces the match.
    leavingMatch = true;
    // Disabled for the 1.25 seconds until goHome runs; goHome enables both again if the load is
    // refused.
    setInteractable(m.view.exitYes, false);
    setInteractable(m.view.exitNo, false);
    Timer::Schedule(m, 1.0f, [this, &m] {
        showThenRequest(MatchInterstitial::GameBack);
        Timer::Schedule(m, 0.25f, [this, &m] { goHome(m); });
    });
}

void MatchEnd::stayFromExitPanel(gameManager& m) {
    Time::setTimeScale(1);
    playSound("ButtonClick");
    setActive(m.exitPanel, false);
}

// Tells goHome which screen to give back: the victory panel if it is open, otherwise the exit
// panel.
bool MatchEnd::showing(const gameManager& m) {
    return m.victoryPanel && m.victoryPanel->activeSelf();
}

}  // namespace ts
