#pragma once
// The match controller: the turn state of one match, the turn start, the per-frame turn cycle
// (placement hold, settle detection, turn timers, count labels, win check) and the deferred
// handover. Other behaviours read and write its public fields directly; they are the hub of a
// match.
//
// Scene contract (set by the scene builder):
// - player1/player2: side panels. Child 0 is the picture (UiImage), child 0 of the picture the
//   name label (Text); child 0 of child 1 is the count label ("3/9").
// - player1Slider/player2Slider: placement sliders. Child 0 of child 1 of player 1's slider is a
//   UiImage showing player 1's striker skin. The controller attaches its own value handlers.
// - striker1/striker2: holders. Child 0 is a marker sprite (SpriteRenderer), child 1 the striker
//   body (tag "Player", behaviour `player`, a Rigidbody, a Collider, a MeshRenderer). The aiming
//   component (`strikerArea`, or `RobotPlayer` on the computer's holder) sits on the holder.
// - victoryPanel children: 0 winner card (0 -> 1 picture, 1 -> 0 name), 1 loser card (same
//   layout), 2 prize display (child 0 prize label), 3 triple-reward button (Button), 4 and 5
//   controls, 6 message label (Text).
// - exitPanel: the leave-the-match confirmation, shown by the back control.
// - the turn banner is the object tagged "PlayerTurn": an Animator with a "PlayerTurn" state,
//   child 1 a Text.

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace ts {

class AdsManager;
class Rigidbody;
class Slider;
class UiImage;

class gameManager : public Behaviour {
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

    /// Fresh marbles of each set ("marblenew1", "marblenew2"), loaded at every turn start.
    std::shared_ptr<GameObject> marblenew1, marblenew2;

    // Turn state.
    /// Side to move: true = player 1, false = player 2 (the computer in "VsComputer").
    bool player = true;
    /// The active scene is "VsComputer".
    bool isVsComp = false;
    /// The match is being played; cleared for good when the victory panel opens.
    bool isGameStop = false;
    /// Placement phase: from the turn start until the shot is released.
    bool isSliderStart = false;
    /// Turn timers frozen.
    bool isTimerStop = true;
    /// Which side's timer may run.
    bool start1Timer = false, start2Timer = false;
    /// Seconds per turn.
    float timeAmnt = 20;
    /// Seconds left on each side's timer.
    float timer1 = 0, timer2 = 0;
    /// A shot is under way (set one second after the release); settle detection runs while set.
    bool isRelease = false;
    /// The board has just been found at rest (consumed in the same frame).
    bool isStop = false;
    /// The board came to rest after the last shot and the handover is pending.
    bool isAllStop = false;
    /// Running sum of body speeds of one settle check.
    float tempVelocity = 0;
    /// Speed at or below which the captured striker body counts as still.
    float rigidbodyMinimumVelocity = 0.0005f;
    /// A "Type1" / "Type2" marble dropped into a pocket this turn.
    bool isType1 = false, isType2 = false;
    /// The striker dropped into a pocket this turn (a foul).
    bool isPlayer = false;
    /// "VsComputer": the computer's turn.
    bool isRobot = false;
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

    // Match end. Every way out loads "HomeScene"; collect, continue and the triple reward are
    // taken at most once per match (a second press of any of them does nothing).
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
    void placementHold();
    void settleCheck();
    void runTurnTimers();
    void refreshCountLabels();
    void checkForWinner();
    void showVictory(bool player1Won);
    void handover();
    void showBetweenTurnsInterstitial();
    void revealPrize();
    void revealEndControls();
    /// Enables the triple-reward button and empties the victory message.
    void restoreTripleRewardButton();
    /// Shows one interstitial placement and requests its next ad, when an ad manager lives.
    void showThenRequest(void (AdsManager::*show)(), void (AdsManager::*request)());
    /// The common tail of collect and continue.
    void leaveFinishedMatch(void (AdsManager::*show)(), void (AdsManager::*request)());
    /// False (and marks the match as left) the first time a prize or continue path runs.
    bool alreadyLeaving();
    void showSidePictures();
    /// Striker body object of a holder (child 1), active or not.
    GameObject* strikerBody(const Ref<GameObject>& holder) const;
    bool victoryShowing() const;

    /// A collect, continue or triple-reward payout has started leaving the match.
    bool leavingFinishedMatch = false;
};

}  // namespace ts
