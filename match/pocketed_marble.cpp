#include "match/pocketed_marble.h"

#include <algorithm>

#include "base/tags.h"
#include "match/collected_tray.h"
#include "match/drop_layer.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

/// The engine's approximate vector equality: closer than 1e-5.
bool nearlyEqual(Vec3 a, Vec3 b) {
    return (a - b).sqrLength() < 1e-10f;
}

float acrossBoard(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.y - b.y}.length();
}

}  // namespace

void PocketedMarble::start() {
    takeOff();
}

void PocketedMarble::takeOff() {
    if (!type1Pos) type1Pos = GameObject::findWithTag(tags::tray1);
    if (!type2Pos) type2Pos = GameObject::findWithTag(tags::tray2);
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!layer_) layer_ = DropLayer::live();
    if (sprite && layer_ && !shown_) {
        shown_ = &layer_->addPicture(sprite->sprite);
        sprite->setEnabled(false);  // the layer draws it, above the banner
    }
    for (const Ref<GameObject>& tray : {type1Pos, type2Pos})
        if (auto* collected = tray ? tray->getComponent<CollectedTray>() : nullptr)
            collected->followScreen();
    if (isPunk1 && type1Pos) landingPoint(type1Pos);
    if (!isPunk1 && isPunk2 && type2Pos) landingPoint(type2Pos);
    showOnLayer();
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
    showOnLayer();
}

Vec3 PocketedMarble::landingPoint(const Ref<GameObject>& tray) {
    if (!landing_ && slot_ < 0) {
        landing_ = tray->getComponent<CollectedTray>();
        slot_ = landing_ ? landing_->beginLanding() : 0;
    }
    if (!landingPoint_)
        landingPoint_ = landing_ ? landing_->slotPoint(slot_) : tray->transform().position();
    return *landingPoint_;
}

void PocketedMarble::landNow() {
    if (!isPunk1 && !isPunk2) return;
    isPunk1 = isPunk2 = false;
    land();
    destroy(&gameObject());
}

void PocketedMarble::land() {
    if (landing_) landing_->endLanding();
    landing_ = Ref<CollectedTray>();
}

bool PocketedMarble::flyToTray(const Ref<GameObject>& tray, float t, float dt) {
    if (!tray) return false;
    Vec3 target = landingPoint(tray);
    Vec3 p = transform().position();
    if (departureDistance_ <= 0) departureDistance_ = std::max(acrossBoard(p, target), 1e-6f);
    Vec3 next{p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t, (target.z + 1.5f) * t - 1.5f};
    transform().setPosition(next);
    // It leaves the hole larger than a marble and settles to a marble's size in its slot.
    const float left = std::min(acrossBoard(next, target) / departureDistance_, 1.0f);
    const float grown = 1 + departureGrowth * left;
    transform().setLocalScale({grown, grown, 1});
    elapsedTime += dt * 0.2f;
    if (acrossBoard(next, target) > landedWithin) return false;
    land();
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

void PocketedMarble::showOnLayer() {
    const auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite || !layer_ || !shown_) return;
    const Vec3 scale = transform().lossyScale();
    layer_->place(*shown_, transform().position(),
                  {sprite->size.x * scale.x, sprite->size.y * scale.y}, sprite->color);
}

void PocketedMarble::onDestroy() {
    land();
    if (shown_) destroy(&shown_->gameObject());
}

void PocketedMarble::inspect(Inspector& in) {
    static const MemberTable<PocketedMarble> members{
        {"type1Pos", &PocketedMarble::type1Pos},
        {"type2Pos", &PocketedMarble::type2Pos},
        {"totalTime", &PocketedMarble::totalTime},
        {"elapsedTime", &PocketedMarble::elapsedTime},
        {"instantiatedPos", &PocketedMarble::instantiatedPos},
        {"isPunk1", &PocketedMarble::isPunk1},
        {"isPunk2", &PocketedMarble::isPunk2},
        {"isBack1", &PocketedMarble::isBack1},
        {"isBack2", &PocketedMarble::isBack2},
    };
    members.list(*this, in);
}

}  // namespace ts
