#include "pieces/shot_state.h"

#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "match/player.h"
#include "match/timer.h"
#include "platform/physics.h"

namespace ts {
namespace {

void makeSolidAtDepth(GameObject& body, bool withGravity) {
    if (Collider* c = body.getComponent<Collider>()) c->setIsTrigger(false);
    if (Rigidbody* rb = body.getComponent<Rigidbody>()) {
        rb->setConstraints(RigidbodyConstraints::FreezePositionZ);
        if (withGravity) rb->setUseGravity(true);
    }
}

}  // namespace

void switchBodiesToShotState(gameManager* match) {
    if (match) {
        for (const Ref<GameObject>* holder : {&match->striker1, &match->striker2})
            if (*holder)
                if (GameObject* body = (*holder)->child(1)) makeSolidAtDepth(*body, false);
    }
    for (std::string_view tag : {ResourceManager::type2, ResourceManager::type1})
        for (GameObject* marble : GameObject::findGameObjectsWithTag(tag))
            makeSolidAtDepth(*marble, true);
}

void releaseShot(Behaviour& host, gameManager* match) {
    switchBodiesToShotState(match);
    if (player* striker = GameObject::findObjectOfType<player>()) striker->isdrag = false;
    if (!match) return;
    match->isSliderStart = false;
    match->isTimerStop = true;
    Ref<gameManager> notify = match;
    Timer::Schedule(host, releaseNoticeDelay, [notify] {
        if (notify) notify->isRelease = true;
    });
}

}  // namespace ts
