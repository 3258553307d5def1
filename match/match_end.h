#pragma once
// The end of a match, carried by the match controller: the victory panel and its reveals, and
// every way out (collect, continue, the triple reward, the exit panel). Every way out loads
// "HomeScene"; a prize is paid at most once per match, and a press while the match is already
// being left does nothing. A refused load leaves the screen usable: the victory panel's controls
// work again, the exit panel comes back with the match frozen. Each call takes the controller
// whose panels and view it drives; its deferred steps run on the controller's object.

#include "match/match_ads.h"

namespace ts {

class gameManager;

class MatchEnd {
  public:
    /// Decides the match for player 1 (`player1Won`) or player 2 and opens the victory panel.
    void showVictory(gameManager& m, bool player1Won);
    /// Collect: pays twice the stake, counts "RateUsShow", game-won interstitial, home.
    void collect(gameManager& m);
    /// Continue: no payment, counts "RateUsShow", game-lose interstitial, home.
    void continueHome(gameManager& m);
    /// Triple-reward button: the rewarded ad "Victory3X" when online, else a refusal message.
    void askTripleReward(gameManager& m);
    /// Payout of a watched triple-reward ad: three times the stake, home 0.75 s later.
    void payTripleReward(gameManager& m);
    /// Back control: opens the exit panel and freezes the game.
    void openExitPanel(gameManager& m);
    /// Exit panel's yes: unfreezes, game-back interstitial when online, home.
    void leaveFromExitPanel(gameManager& m);
    /// Exit panel's no: unfreezes and closes the panel; the match goes on where it stopped.
    void stayFromExitPanel(gameManager& m);
    /// Every fixed step: a disabled triple-reward button answers again a moment later.
    void keepTripleRewardAnswering(gameManager& m);
    static bool showing(const gameManager& m);

  private:
    void revealPrize(gameManager& m);
    void revealEndControls(gameManager& m);
    /// Enables the triple-reward button and empties the victory message.
    void restoreTripleRewardButton(gameManager& m);
    /// Shows one interstitial placement and requests its next ad, when an ad manager lives.
    void showThenRequest(MatchInterstitial placement);
    /// The common tail of collect and continue.
    void leaveFinishedMatch(gameManager& m, MatchInterstitial placement);
    /// False (and marks the match as being left) the first time a way out of the victory panel
    /// runs; true for a press while it is being left.
    bool alreadyLeaving();
    /// Loads "HomeScene"; when the load is refused, gives the screen back.
    void goHome(gameManager& m);

    /// A way out of the victory panel, or the exit panel's yes, is under way.
    bool leavingMatch = false;
    /// The prize of this match (twice or three times the stake) has been paid.
    bool prizePaid = false;
    /// "RateUsShow" has been counted for this match.
    bool rateUsCounted = false;
};

}  // namespace ts
