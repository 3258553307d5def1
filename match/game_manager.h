#pragma once
// The match controller: the turn state of one match, the turn start, the per-frame turn cycle
// (placement hold, settle detection, turn timers, count labels, win check) and the deferred
// handover (turn_cycle.cpp), and the ways out of the match (match_end.cpp). Other behaviours read
// and write its turn state directly; it is the hub of a match.
//
// Scene contract (set by the scene builder): the named references below (side panels, sliders,
// timer images, holders, panels), `view` with the typed parts the rules drive, and `layout` with
// the scene's base lines and depths. The aiming component of each holder implements
// ResettableAim (a person) or SweepingOpponent (the computer).

#include <memory>
#include <string>
#include <vector>

#include "match/match_ads.h"
#include "match/match_view.h"
#include "match/turn_state.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace ts {

class Rigidbody;
class Slider;
class UiImage;

class gameManager : public Behaviour, public TurnState {
  public:
    /// The registered controller of the running match.
    static Ref<gameManager> instance;

    // Scene references.
    Ref<GameObject> player1, player2;
    Ref<Slider> player1Slider, player2Slider;
    Ref<UiImage> player1TimerImage, player2TimerImage;
    Ref<GameObject> striker1, striker2;
    Ref<GameObject> victoryPanel;
    Ref<GameObject> exitPanel;
    Ref<GameObject> foul;
    Ref<GameObject> adsLoadingPanel;
    /// The parts the rules drive, typed.
    MatchView view;
    /// Base lines, depths and the placed striker's look.
    MatchLayout layout;

    /// Fresh marbles of each set ("marblenew1", "marblenew2"), loaded at every turn start.
    std::shared_ptr<GameObject> marblenew1, marblenew2;

    /// Seconds per turn.
    float timeAmnt = 20;
    /// Speed at or below which the captured striker body counts as still.
    float rigidbodyMinimumVelocity = 0.0005f;
    /// Marble bodies credited to player 1 and player 2; nine wins.
    std::vector<Ref<GameObject>> marbleCount1, marbleCount2;
    /// Handovers from player 1 to player 2 since the last between-turns interstitial.
    int turnCount = 0;
    /// Handovers after which the between-turns interstitial shows (the remote record may change
    /// it).
    int cloudTotTurnCount = 4;
    /// The striker body that was active when the turn started, watched by settle detection.
    Ref<Rigidbody> rb;
    /// Every active body, gathered at each settle check.
    std::vector<Ref<Rigidbody>> rb1;

    /// Names shown for a side whose stored name is empty.
    static constexpr const char* defaultPlayer1Name = "Player 1";
    static constexpr const char* defaultPlayer2Name = "Player 2";

    /// Prepares the turn of the side given by `player`.
    void beginTurn();
    /// Put that side's striker on its base line and arm its timer (called by beginTurn).
    void player1PositionandTimer();
    void RobotPositionandTimer();
    void player2PositionandTimer();
    /// Moves the holder of the side to move to x = `pos` on its base line.
    void stikerPosChange(float pos);
    /// Value handlers attached to the placement sliders.
    void onPlayer1SliderChanged(float value);
    void onPlayer2SliderChanged(float value);
    /// Hand the turn to a side with a full timer (for controls a scene may bind).
    void Player1Turn();
    void Player2Turn();
    /// The striker body of the side whose holder is active, or nullptr.
    const StrikerView* activeStriker() const;
    /// The name a side shows: its stored name, or the default when that is empty.
    static std::string shownName(bool player1);

    // Match end (match_end.cpp). Every way out loads "HomeScene"; a prize is paid at most once
    // per match, and a press while the match is already being left does nothing. A refused
    // load leaves the screen usable: the victory panel's controls work again, the exit panel
    // comes back with the match frozen.
    /// Collect: pays twice the stake, counts "RateUsShow", game-won interstitial, home.
    void WinCoin();
    /// Continue: no payment, counts "RateUsShow", game-lose interstitial, home.
    void OnContinueBtnClicked();
    /// Triple-reward button: the rewarded ad "Victory3X" when online, else a refusal message.
    void onClickof3xRewardADButton();
    /// Payout of a watched triple-reward ad: three times the stake, home 0.75 s later.
    void Win3xReward();
    /// Back control: opens the exit panel and freezes the game.
    void onBackButtonClicked();
    /// Exit panel's yes: unfreezes, game-back interstitial when online, home.
    void onYesButtonClickedOnExitPanel();
    /// Exit panel's no: unfreezes and closes the panel; the match goes on where it stopped.
    void onNoButtonClickedOnExitPanel();

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    struct Side;
    void placeSide(const Side& side);
    void showSidePictures();
    /// Plays the turn banner with `text` over the panel of the side to move.
    void playBanner(const std::string& text, bool forPlayer1);
    void holdStrikersForPlacement();
    /// Puts the holder of the side to move where its slider's value says.
    void standAtSlider(const Slider& slider);
    void placementHold();
    void settleCheck();
    /// Zeroes a body whose speed is no longer a number (logged once per match); false then.
    bool speedIsFinite(Rigidbody& body);
    /// Stops and holds a body that has fallen out of the board (logged once per match): falling
    /// for ever, it would keep the board from ever coming to rest. A striker is put back at its
    /// side's next turn.
    void holdIfFallenOut(Rigidbody& body);
    void runTurnTimers();
    void refreshCountLabels();
    void checkForWinner();
    void handover();
    void showBetweenTurnsInterstitial();

    void showVictory(bool player1Won);
    void revealPrize();
    void revealEndControls();
    /// Enables the triple-reward button and empties the victory message.
    void restoreTripleRewardButton();
    /// Shows one interstitial placement and requests its next ad, when an ad manager lives.
    void showThenRequest(MatchInterstitial placement);
    /// The common tail of collect and continue.
    void leaveFinishedMatch(MatchInterstitial placement);
    /// False (and marks the match as being left) the first time a way out of the victory panel
    /// runs; true for a press while it is being left.
    bool alreadyLeaving();
    /// Loads "HomeScene"; when the load is refused, gives the screen back (see above).
    void goHome();
    bool victoryShowing() const;

    /// A way out of the victory panel, or the exit panel's yes, is under way.
    bool leavingMatch = false;
    /// The prize of this match (twice or three times the stake) has been paid.
    bool prizePaid = false;
    /// "RateUsShow" has been counted for this match.
    bool rateUsCounted = false;
    /// The slider handlers are attached (once per match, at that side's first turn).
    bool slider1Bound = false, slider2Bound = false;
    bool reportedNonFiniteSpeed = false;
    bool reportedFallenOut = false;
};

}  // namespace ts
