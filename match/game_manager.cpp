/*
 * Opens each turn of a match and puts the pieces in place for it. beginTurn resets the clocks and
 * settle state, then placeSideToMove picks one of three cases from `player` and `isVsComp`, and
 * placeSide does the placing they share. Slider changes travel through the two handlers to
 * moveHolderTo, which acts on whichever side `player` names. `player`, the active holder and the
 * watched striker are shared state that must agree, so the order of steps in beginTurn matters.
 * The ways out of the match are passed straight on to end_.
 */
#include "match/game_manager.h"

#include <string>

#include "base/timer.h"
#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "match/holder_aim.h"
#include "match/match_ads.h"
#include "match/match_tally.h"
#include "match/player.h"
#include "match/side_panels.h"
#include "match/turn_banner.h"
#include "platform/device.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/replay.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {

Ref<gameManager> gameManager::instance;

// ---- Set-up and turn start --------------------------------------------------------------------

void gameManager::awake() {
    Screen::setKeepAwake(true);
    // Sounds of the first second of a match stay silent.
    SoundManager* sound = SoundManager::instance ? SoundManager::instance.get()
                                                 : GameObject::findObjectOfType<SoundManager>();
    if (auto* source = sound ? sound->gameObject().getComponent<AudioSource>() : nullptr) {
        source->setEnabled(false);
        // The timer fires a second later, when the audio source may be gone; the Ref lets the task
        // test for that, which a raw pointer could not.
        Ref<AudioSource> muted(source);
        Timer::Schedule(*this, 1.0f, [muted] {
            if (muted) muted->setEnabled(true);
        });
    }
}

void gameManager::start() {
    beginTurn();
}

// Side 1 is tested first and wins if both holders are active. With neither active the result is
// null, and beginTurn then watches no striker.
const StrikerView* gameManager::activeStriker() const {
    if (striker1 && striker1->activeInHierarchy()) return &view.side1.striker;
    if (striker2 && striker2->activeInHierarchy()) return &view.side2.striker;
    return nullptr;
}

void gameManager::beginTurn() {
    if (!instance) instance = this;
    if (MatchAds* ads = MatchAds::live()) ads->hideBanner();
    if (SoundManager* sound = SoundManager::instance.get(); sound && sound->audioSrc)
        sound->audioSrc->setVolume(1);
    side_panels::showNamesAndPictures(view, isVsComp);

    // Read before placeSideToMove switches the holders: the striker watched this turn is the one
    // whose holder is already active on entry, so the holders and `player` have to agree by then.
    const StrikerView* active = activeStriker();
    watchedStriker = active ? active->rb : Ref<Rigidbody>();
    settleSpeedSum = 0;
    timer1 = timer2 = turnSeconds;
    freshMarble1 = Resources::loadTemplate("marblenew1");
    freshMarble2 = Resources::loadTemplate("marblenew2");
    startPlacing();
    if (active && active->body) {
        active->body->aimable = true;
        active->body->overMarble = false;
    }

    // With the victory panel up no side is placed, but both strikers are still held below.
    if (!victoryShowing()) placeSideToMove();
    holdStrikersForPlacement();
    Resources::releaseUnusedAssets();
}

void gameManager::placeSideToMove() {
    if (Prefs::getString(ResourceManager::VIBRATE) == "ON") Device::vibrate();
    if (player) {
        // "Your Turn" speaks to the person holding the phone; a replay's viewer is told whose.
        side_panels::playBanner(
            view, Replays::watching() ? side_panels::shownName(true) + "'s Turn" : "Your Turn",
            true);
        // placePlayer1 puts the holder at x = 0, so it has to run before takeSlider, which from
        // the side's second turn on moves the holder to the slider's value. The other order would
        // leave the holder at the centre with the handle elsewhere.
        placePlayer1();
        if (player1Slider)
            takeSlider(*player1Slider, layout.player1SliderStart, slider1Bound,
                       &gameManager::onPlayer1SliderChanged);
    } else if (isVsComp) {
        placeComputer();
        if (player2Slider) player2Slider->setValue(0);
        if (auto* computer = striker2 ? striker2->getComponent<SweepingOpponent>() : nullptr)
            computer->resumeSweep();
    } else {
        side_panels::playBanner(view, side_panels::shownName(false) + "'s Turn", false);
        placePlayer2();
        if (player2Slider)
            takeSlider(*player2Slider, 0, slider2Bound, &gameManager::onPlayer2SliderChanged);
    }
}

void gameManager::takeSlider(Slider& slider, float value, bool& bound,
                             void (gameManager::*handler)(float)) {
    const bool firstTurn = !bound;
    slider.setValue(value);
    if (!bound) {
        Ref<gameManager> self(this);
        // The handler is added once per slider; adding it at each turn would move the holder
        // several times for one change. The Ref covers a slider that outlives the match
        // controller.
        slider.onValueChanged.addListener([self, handler](float v) {
            if (self) (self.get()->*handler)(v);
        });
    }
    bound = true;
    // The match opens with the holder at the centre: the first value is set before the handler
    // is attached, and moves nothing.
    if (!firstTurn) standAtSlider(slider);
}

// Both strikers are held, not just the one to move. As triggers they overlap marbles without
// pushing them while a holder slides along its line, and the frozen z keeps them from sinking into
// the board.
void gameManager::holdStrikersForPlacement() {
    for (const StrikerView* striker : {&view.side1.striker, &view.side2.striker}) {
        if (striker->body) striker->body->putBack();
        if (striker->marker) striker->marker->setEnabled(true);
        if (striker->collider) striker->collider->setIsTrigger(true);
        if (striker->rb) striker->rb->setConstraints(RigidbodyConstraints::FreezePositionZ);
    }
}

/// What differs between the three position operations.
struct gameManager::Side {
    // The references point at the match's own fields, so placeSide can reset the other side's
    // slider, image and timer in place; a Side lives just for the one call.
    Ref<GameObject>& holder;
    Ref<GameObject>& otherHolder;
    const StrikerView& striker;
    bool resetsAim;
    float baseY;
    bool firstTimer;
    Ref<Slider>& otherSlider;
    Ref<UiImage>& otherTimerImage;
    float& otherTimer;
};

// The three position operations share one shape; this is that shape.
void gameManager::placeSide(const Side& side) {
    if (side.striker.collider) side.striker.collider->setIsTrigger(true);
    // Leaves one holder active, which is how activeStriker tells the sides apart. The aim is reset
    // after its holder has been switched on.
    if (side.holder) side.holder->setActive(true);
    if (side.otherHolder) side.otherHolder->setActive(false);
    if (side.resetsAim && side.holder)
        if (auto* aim = side.holder->getComponent<ResettableAim>()) aim->resetAim();
    Vec3 base{0, side.baseY, layout.holderZ};
    if (side.holder) side.holder->transform().setPosition(base);
    if (watchedStriker) watchedStriker->setConstraints(RigidbodyConstraints::FreezePositionZ);
    if (side.striker.body) {
        // The striker body is moved on its own as well, since a shot carries it away from the
        // holder; its rotation is cleared so that it starts the turn unturned.
        Transform& body = side.striker.body->transform();
        body.setPosition(base);
        body.setRotation(Quat::identity());
    }
    armClock(side.firstTimer);
    if (side.otherSlider) {
        side.otherSlider->gameObject().setActive(false);
        // Zeroing this slider may fire its handler, and moveHolderTo then moves the holder of the
        // side to move, not the other side's. It goes to x = 0 on its own base line, where it was
        // just placed, so nothing shifts.
        side.otherSlider->setValue(0);
    }
    if (side.otherTimerImage) {
        side.otherTimerImage->fillAmount = 1;
        side.otherTimerImage->setEnabled(false);
    }
    side.otherTimer = turnSeconds;
    if (side.striker.mesh) {
        side.striker.mesh->material().setColor("_Color", Color::white());
        side.striker.mesh->material().setFloat("_Metallic", layout.strikerMetallic);
    }
}

void gameManager::placePlayer1() {
    placeSide({striker1, striker2, view.side1.striker, true, layout.player1BaseY, true,
               player2Slider, player2TimerImage, timer2});
}

void gameManager::placeComputer() {
    placeSide({striker2, striker1, view.side2.striker, false, layout.player2BaseY, false,
               player1Slider, player1TimerImage, timer1});
}

void gameManager::placePlayer2() {
    placeSide({striker2, striker1, view.side2.striker, true, layout.player2BaseY, false,
               player1Slider, player1TimerImage, timer1});
}

// x is taken as given, with no clamp, so the caller or the slider's range sets how far the holder
// can go. y and z are rewritten each time, which keeps the holder on its base line.
void gameManager::moveHolderTo(float pos) {
    const Ref<GameObject>& holder = player ? striker1 : striker2;
    if (holder)
        holder->transform().setPosition(
            {pos, player ? layout.player1BaseY : layout.player2BaseY, layout.holderZ});
}

void gameManager::standAtSlider(const Slider& slider) {
    // A value set before the handler was attached, or left unchanged since the side's last
    // turn, fires nothing: the holder would stand off the slider's handle and jump to it at
    // the first touch of the slider.
    moveHolderTo(slider.value());
}

// The passed value is ignored and the slider read again, so the holder follows what the slider
// holds now.
void gameManager::onPlayer1SliderChanged(float) {
    if (player1Slider) moveHolderTo(player1Slider->value());
}

void gameManager::onPlayer2SliderChanged(float) {
    if (player2Slider) moveHolderTo(player2Slider->value());
}

// Sets the state for the side without switching holders or placing a striker; that is left to
// beginTurn.
void gameManager::Player1Turn() {
    player = true;
    timer1 = turnSeconds;
    if (player1TimerImage) player1TimerImage->fillAmount = 1;
}

void gameManager::Player2Turn() {
    player = false;
    timer2 = turnSeconds;
    if (player2TimerImage) player2TimerImage->fillAmount = 1;
}

bool gameManager::victoryShowing() const {
    return MatchEnd::showing(*this);
}

void gameManager::fixedUpdate() {
    MatchTally::of(*this).follow(*this);
    end_.keepTripleRewardAnswering(*this);
}

// ---- Ways out ---------------------------------------------------------------------------------

void gameManager::WinCoin() {
    end_.collect(*this);
}
void gameManager::OnContinueBtnClicked() {
    end_.continueHome(*this);
}
void gameManager::onClickof3xRewardADButton() {
    end_.askTripleReward(*this);
}
void gameManager::Win3xReward() {
    end_.payTripleReward(*this);
}
void gameManager::onBackButtonClicked() {
    end_.openExitPanel(*this);
}
void gameManager::onYesButtonClickedOnExitPanel() {
    end_.leaveFromExitPanel(*this);
}
void gameManager::onNoButtonClickedOnExitPanel() {
    end_.stayFromExitPanel(*this);
}

// ---- Inspection -------------------------------------------------------------------------------

void gameManager::inspect(Inspector& in) {
    using M = MemberTable<gameManager>;
    // The quoted names are what lookups by listed name match, so they stay as spelled even where
    // the C++ member is called otherwise: "stikerPosChange" runs moveHolderTo, and "timeAmnt" is
    // turnSeconds. Changing a string would break such lookups; renaming a member would not.
    static const M members{
        {"instance", &gameManager::instance},
        {"player1", &gameManager::player1},
        {"player2", &gameManager::player2},
        {"player1Slider", &gameManager::player1Slider},
        {"player2Slider", &gameManager::player2Slider},
        {"player1TimerImage", &gameManager::player1TimerImage},
        {"player2TimerImage", &gameManager::player2TimerImage},
        {"striker1", &gameManager::striker1},
        {"striker2", &gameManager::striker2},
        {"victoryPanel", &gameManager::victoryPanel},
        {"exitPanel", &gameManager::exitPanel},
        {"foul", &gameManager::foul},
        {"adsLoadingPanel", &gameManager::adsLoadingPanel},
        // The templates, not parts of this object: a copy of the match keeps naming them.
        M::derived("marblenew1",
                   [](const gameManager& g) { return Ref<GameObject>(g.freshMarble1.get()); }),
        M::derived("marblenew2",
                   [](const gameManager& g) { return Ref<GameObject>(g.freshMarble2.get()); }),
        M::inherited<TurnState>(&TurnState::inspectTurn),
        {"timeAmnt", &gameManager::turnSeconds},
        {"rigidbodyMinimumVelocity", &gameManager::rigidbodyMinimumVelocity},
        {"marbleCount1", &gameManager::creditedMarbles1},
        {"marbleCount2", &gameManager::creditedMarbles2},
        {"turnCount", &gameManager::turnCount},
        {"cloudTotTurnCount", &gameManager::turnsBetweenAds},
        {"rb", &gameManager::watchedStriker},
        {"rb1", &gameManager::settleBodies},
        {"beginTurn", &gameManager::beginTurn},
        {"player1PositionandTimer", &gameManager::placePlayer1},
        {"RobotPositionandTimer", &gameManager::placeComputer},
        {"player2PositionandTimer", &gameManager::placePlayer2},
        {"stikerPosChange", &gameManager::moveHolderTo},
        {"Player1Turn", &gameManager::Player1Turn},
        {"Player2Turn", &gameManager::Player2Turn},
        {"WinCoin", &gameManager::WinCoin},
        {"OnContinueBtnClicked", &gameManager::OnContinueBtnClicked},
        {"onClickof3xRewardADButton", &gameManager::onClickof3xRewardADButton},
        {"Win3xReward", &gameManager::Win3xReward},
        {"onBackButtonClicked", &gameManager::onBackButtonClicked},
        {"onYesButtonClickedOnExitPanel", &gameManager::onYesButtonClickedOnExitPanel},
        {"onNoButtonClickedOnExitPanel", &gameManager::onNoButtonClickedOnExitPanel},
    };
    members.list(*this, in);
}

}  // namespace ts
