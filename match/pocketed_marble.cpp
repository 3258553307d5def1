#include "match/pocketed_marble.h"

#include <algorithm>

#include "platform/rendering.h"
#include "platform/time.h"

namespace ts {
namespace {

/// The engine's approximate vector equality: closer than 1e-5.
bool nearlyEqual(Vec3 a, Vec3 b) {
    return (a - b).sqrLength() < 1e-10f;
}

}  // namespace

void PocketedMarble::start() {
    type1Pos = GameObject::findWithTag("Transform1");
    type2Pos = GameObject::findWithTag("Transform2");
}

void PocketedMarble::update() {
    float dt = Time::deltaTime();
    float t = std::clamp(elapsedTime / totalTime, 0.0f, 1.0f);
    if (isPunk1) {
        if (flyToTray(type1Pos, t, dt)) isPunk1 = false;
    } else if (isPunk2) {
        if (flyToTray(type2Pos, t, dt)) isPunk2 = false;
    }
    if (isBack1) {
        if (flyBack(type1Pos, t, dt)) isBack1 = false;
    } else if (isBack2) {
        if (flyBack(type2Pos, t, dt)) isBack2 = false;
    }
}

bool PocketedMarble::flyToTray(const Ref<GameObject>& tray, float t, float dt) {
    if (!tray) return false;
    Vec3 target = tray->transform().position();
    Vec3 p = transform().position();
    Vec3 next{p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t, (target.z + 1.5f) * t - 1.5f};
    transform().setPosition(next);
    fade(dt * 1.2f);
    elapsedTime += dt * 0.2f;
    if (!nearlyEqual(next, target)) return false;
    destroy(&gameObject());
    return true;
}

bool PocketedMarble::flyBack(const Ref<GameObject>& tray, float t, float dt) {
    if (!tray) return false;
    Vec3 from = tray->transform().position();
    Vec3 next = from + (instantiatedPos - from) * t;
    transform().setPosition(next);
    fade(dt * 1.5f);
    elapsedTime += dt * 5.0f;
    if (!nearlyEqual(next, instantiatedPos)) return false;
    destroy(&gameObject());
    return true;
}

void PocketedMarble::fade(float alphaLoss) {
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->color.a -= alphaLoss;
}

void PocketedMarble::inspect(Inspector& in) {
    in.field("type1Pos", type1Pos);
    in.field("type2Pos", type2Pos);
    in.field("totalTime", totalTime);
    in.field("elapsedTime", elapsedTime);
    in.field("instantiatedPos", instantiatedPos);
    in.field("isPunk1", isPunk1);
    in.field("isPunk2", isPunk2);
    in.field("isBack1", isBack1);
    in.field("isBack2", isBack2);
}

}  // namespace ts
