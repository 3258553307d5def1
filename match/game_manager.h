#pragma once
// The match controller: the turn state of one match, the turn start, the per-frame turn cycle
// (placement hold, settle detection, turn timers, count labels, win check) and the deferred
// handover (turn_cycle.cpp), and the ways out of the match (match_end.cpp). Other behaviours read
// its turn state and move it only through the calls TurnState offers.
//
// Scene contract (set by the scene builder): `isVsComp`, the named references below (side
// panels, sliders, timer images, holders, panels), `view` with the typed parts the rules drive, and
// `layout` with the scene's base lines and depths. The aiming component of each holder implements
// ResettableAim (a person) or SweepingOpponent (the computer).

#include <memory>
#include <string>
#include <vector>

#include "match/match_ads.h"
#include "match/match_end.h"
#include "match/match_view.h"
#include "match/release_gate.h"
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
    std::shared_ptr<GameObject> freshMarble1, freshMarble2;

    /// Seconds per turn.
    float turnSeconds = 20;
    /// Speed at or below which the captured striker body counts as still.
    float rigidbodyMinimumVelocity = 0.0005f;
    /// Marble bodies credited to player 1 and player 2; nine wins.
    std::vector<Ref<GameObject>> creditedMarbles1, creditedMarbles2;
    /// Handovers from player 1 to player 2 since the last between-turns interstitial.
    int turnCount = 0;
    /// Handovers after which the between-turns interstitial shows (the remote record may change
    /// it).
    int turnsBetweenAds = 4;
    /// The striker body that was active when the turn started, watched by settle detection.
    Ref<Rigidbody> watchedStriker;
    /// Every active body, gathered at each settle check.
    std::vector<Ref<Rigidbody>> settleBodies;
    /// Where a person's releases go first in a match against another machine; null otherwise.
    ReleaseGate* releaseGate = nullptr;

    /// Prepares the turn of the side given by `player`.
    void beginTurn();
    /// Put that side's striker on its base line and arm its timer (called by beginTurn).
    void placePlayer1();
    void placeComputer();
    void placePlayer2();
    /// Moves the holder of the side to move to x = `pos` on its base line.
    void moveHolderTo(float pos);
    /// Value handlers attached to the placement sliders.
    void onPlayer1SliderChanged(float value);
    void onPlayer2SliderChanged(float value);
    /// Hand the turn to a side with a full timer (for controls a scene may bind).
    void Player1Turn();
    void Player2Turn();
    /// The striker body of the side whose holder is active, or nullptr.
    const StrikerView* activeStriker() const;

    // The ways out of the match, as its controls and the ads call them (see MatchEnd).
    void WinCoin();                        ///< MatchEnd::collect
    void OnContinueBtnClicked();           ///< MatchEnd::continueHome
    void onClickof3xRewardADButton();      ///< MatchEnd::askTripleReward
    void Win3xReward();                    ///< MatchEnd::payTripleReward
    void onBackButtonClicked();            ///< MatchEnd::openExitPanel
    void onYesButtonClickedOnExitPanel();  ///< MatchEnd::leaveFromExitPanel
    void onNoButtonClickedOnExitPanel();   ///< MatchEnd::stayFromExitPanel

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    struct Side;
    void placeSide(const Side& side);
    /// The turn start of the side to move: its banner, holder, clock and slider.
    void placeSideToMove();
    /// Sets a side's slider to `value`, attaches `handler` the first time (`bound`) and stands
    /// the holder where the slider's handle shows.
    void takeSlider(Slider& slider, float value, bool& bound, void (gameManager::*handler)(float));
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
    void checkForWinner();
    void handover();
    void showBetweenTurnsInterstitial();

    bool victoryShowing() const;

    /// The slider handlers are attached (once per match, at that side's first turn).
    bool slider1Bound = false, slider2Bound = false;
    bool reportedNonFiniteSpeed = false;
    bool reportedFallenOut = false;
    MatchEnd end_;
};

}  // namespace ts
