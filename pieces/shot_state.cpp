/*
 * Switches the bodies to their in-flight state and runs the steps shared by every release. The
 * order is bodies, then the shooter's aimable flag, then shotReleased() at once and shotUnderWay()
 * after a delay.
 */
#include "pieces/shot_state.h"

#include "base/tags.h"
#include "base/timer.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "match/player.h"
#include "platform/physics.h"

namespace ts {
namespace {

void makeSolidAtDepth(Collider* collider, Rigidbody* rb, bool withGravity) {
    if (collider) collider->setIsTrigger(false);
    if (rb) {
        // This replaces the whole set of constraints, so earlier locks on x, y or rotation are
        // lifted and only z stays frozen.
        rb->setConstraints(RigidbodyConstraints::FreezePositionZ);
        if (withGravity) rb->setUseGravity(true);
    }
}

void makeSolidAtDepth(GameObject& body, bool withGravity) {
    makeSolidAtDepth(body.getComponent<Collider>(), body.getComponent<Rigidbody>(), withGravity);
}

}  // namespace

void switchBodiesToShotState(gameManager* match) {
    if (match) {
        for (const StrikerView* striker : {&match->view.side1.striker, &match->view.side2.striker})
            makeSolidAtDepth(striker->collider.get(), striker->rb.get(), false);
    }
    for (std::string_view tag : {tags::marbleSet2, tags::marbleSet1})
        for (GameObject* marble : GameObject::findGameObjectsWithTag(tag))
            makeSolidAtDepth(*marble, true);
}

void releaseShot(Behaviour& host, gameManager* match, player* shooter) {
    switchBodiesToShotState(match);
    if (shooter) shooter->aimable = false;
    if (!match) return;
    match->shotReleased();
    // The task tests this Ref when it runs, so a controller destroyed during the delay is not
    // called.
    Ref<gameManager> notify = match;
    Timer::Schedule(host, releaseNoticeDelay, [notify] {
        if (notify) notify->shotUnderWay();
    });
}

}  // namespace ts
