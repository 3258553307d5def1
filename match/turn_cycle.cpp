// The match controller's frame step (placement hold, settle detection, turn timers, count
// labels, win check) and the deferred handover that follows a settled board.

#include <cmath>
#include <string>

#include "base/tags.h"
#include "base/timer.h"
#include "match/game_manager.h"
#include "match/match_ads.h"
#include "match/side_panels.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

void setActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// ---- Frame step -------------------------------------------------------------------------------

void gameManager::update() {
    // The settle check and the clocks belong to different phases, so one frame runs at most one of
    // them.
    if (inPlay) {
        placementHold();
        if (settleCheckRunning) settleCheck();
        if (!clocksStopped) runTurnTimers();
    }
    // Outside the inPlay test, so the counts still catch up when the last pictures land after the
    // match is decided.
    side_panels::showCounts(view, creditedMarbles1.size(), creditedMarbles2.size());
    checkForWinner();
}

void gameManager::onDestroy() {
    Resources::releaseUnusedAssets();
}

void gameManager::placementHold() {
    if (placing) {
        // Both strikers are stopped on every frame of a placement, so neither drifts before the
        // shot.
        for (const StrikerView* striker : {&view.side1.striker, &view.side2.striker})
            if (striker->rb) striker->rb->setVelocity({});
        if (player && player1Slider) player1Slider->setEnabled(true);
        // As a trigger, the striker being placed can pass over marbles without pushing them.
        const StrikerView& moving = player ? view.side1.striker : view.side2.striker;
        if (moving.collider) moving.collider->setIsTrigger(true);
    } else {
        if (player1Slider) player1Slider->setEnabled(false);
        if (player2Slider) player2Slider->setEnabled(false);
    }
}

// A NaN speed would fail the sum's <= 0 test on every check, and the turn would never end. The
// body is stopped, and false tells settleCheck() to leave it out this time. The flag keeps the
// warning from repeating each frame.
bool gameManager::speedIsFinite(Rigidbody& body) {
    if (isFinite(body.velocity()) && isFinite(body.angularVelocity())) return true;
    if (!reportedNonFiniteSpeed)
        Log::warning("settle check: " + body.gameObject().name() +
                     " has a speed that is not a number; stopped");
    reportedNonFiniteSpeed = true;
    body.setVelocity({});
    body.setAngularVelocity({});
    return false;
}

// Larger z is further out of the board. A body past the limit would go on falling and keep the
// speed sum above zero, so it is frozen; one already frozen is left alone.
void gameManager::holdIfFallenOut(Rigidbody& body) {
    if (body.transform().position().z <= layout.fallenOutDepth ||
        body.constraints() == RigidbodyConstraints::FreezeAll)
        return;
    if (!reportedFallenOut)
        Log::warning("settle check: " + body.gameObject().name() + " fell out of the board; held");
    reportedFallenOut = true;
    body.setVelocity({});
    body.setAngularVelocity({});
    body.setConstraints(RigidbodyConstraints::FreezeAll);
}

// Decides in two stages whether the board is at rest. The watched striker must first be down to
// rigidbodyMinimumVelocity; then the speeds of all collected bodies must add up to zero, so one
// creeping marble is enough to delay the handover.
void gameManager::settleCheck() {
    settleBodies.clear();
    bool atRest = false;
    for (Rigidbody* body : Physics::allBodies()) {
        if (!speedIsFinite(*body)) continue;
        holdIfFallenOut(*body);
        settleBodies.emplace_back(body);
    }
    // A missing striker body counts as still; the sum over every body still decides.
    float strikerSpeed = watchedStriker ? watchedStriker->velocity().length() : 0.0f;
    if (strikerSpeed <= rigidbodyMinimumVelocity) {
        for (const Ref<Rigidbody>& body : settleBodies)
            if (body) settleSpeedSum += body->velocity().length();
        // The check goes on running while a handover is pending. boardAtRest is already true then,
        // so a second handover cannot be scheduled for the same rest.
        if (settleSpeedSum <= 0 && !boardAtRest) {
            atRest = true;
        } else {
            settleSpeedSum = 0;
        }
    }
    if (atRest) {
        for (std::string_view tag : {tags::marbleSet2, tags::marbleSet1})
            for (GameObject* marble : GameObject::findGameObjectsWithTag(tag))
                if (auto* body = marble->getComponent<Rigidbody>())
                    body->setConstraints(RigidbodyConstraints::None);
        // Sets boardAtRest before the delay starts, which gives checkForWinner() the 1.5 seconds
        // before the handover to decide the match.
        boardSettled();
        Timer::Schedule(*this, 1.5f, [this] { handover(); });
    }
}

// Counts down only the armed clock of the side to move; 7.5 of 15 seconds left fills half the
// image. When time runs below zero the turn passes directly, not through handover(), so its
// turnCount step is skipped.
void gameManager::runTurnTimers() {
    if (timer1 > 0 && player && clock1Armed) {
        if (player1TimerImage) player1TimerImage->setEnabled(true);
        if (player1Slider) player1Slider->gameObject().setActive(true);
        timer1 -= Time::deltaTime();
        if (player1TimerImage) player1TimerImage->fillAmount = timer1 / turnSeconds;
        if (timer1 < 0) {
            player = false;
            beginTurn();
        }
    }
    if (timer2 > 0 && !player && clock2Armed) {
        if (player2TimerImage) player2TimerImage->setEnabled(true);
        if (player2Slider) {
            // The computer gets no slider. A second person's slider is enabled here because
            // placementHold() enables only player 1's.
            player2Slider->gameObject().setActive(!isVsComp);
            if (!isVsComp) player2Slider->setEnabled(true);
        }
        timer2 -= Time::deltaTime();
        if (player2TimerImage) player2TimerImage->fillAmount = timer2 / turnSeconds;
        if (timer2 < 0) {
            player = true;
            beginTurn();
        }
    }
}

void gameManager::checkForWinner() {
    // A marble credited or given back by a foul a second after its drop may still change either
    // count: the turn is over only once those have run, for both sides alike.
    if (victoryShowing() || !boardAtRest || pocketsPending > 0) return;
    // Player 1 is tested first, so nine on both sides gives player 1 the win.
    if (creditedMarbles1.size() == 9) {
        end_.showVictory(*this, true);
    } else if (creditedMarbles2.size() == 9) {
        end_.showVictory(*this, false);
    }
}

// ---- Handover ---------------------------------------------------------------------------------

void gameManager::handover() {
    // Kept from before the turn calls, because the advert step after them still needs to know who
    // shot.
    bool player1Shot = player;
    bool counted = false;
    if (player1Shot) {
        // The shooter keeps the turn only by dropping a marble of its own set without losing the
        // striker. For player 1, a "Type1" marble and the striker in the pockets together still
        // pass the turn.
        if (strikerWasPocketed || !set1Dropped) {
            Player2Turn();
            ++turnCount;
            counted = true;
        } else {
            Player1Turn();
        }
    } else if (strikerWasPocketed || !set2Dropped) {
        Player1Turn();
    } else {
        Player2Turn();
    }

    if (player1Shot) {
        if (counted) Log::info("TurnCount - " + std::to_string(turnCount));
        // turnCount grows only when player 1's shot loses the turn. It restarts even without a
        // network, so the next advert waits for a full count again.
        if (turnCount == turnsBetweenAds) {
            if (Device::networkReachable()) {
                setActive(adsLoadingPanel.get(), true);
                Timer::Schedule(*this, 0.2f, [this] { showBetweenTurnsInterstitial(); });
            }
            turnCount = 0;
        }
    }
    if (foul && foul->activeSelf()) foul->setActive(false);
    beginTurn();
}

void gameManager::showBetweenTurnsInterstitial() {
    // Hidden before the null test, so the panel cannot stay up when there is no live ads object.
    setActive(adsLoadingPanel.get(), false);
    MatchAds* ads = MatchAds::live();
    if (!ads) return;  // nobody would unfreeze the match
    Time::setTimeScale(0);
    ads->showInterstitial(MatchInterstitial::BetweenTurns);
}

}  // namespace ts
