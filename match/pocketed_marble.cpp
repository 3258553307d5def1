/*
 * Flies the picture of a marble from its hole to a slot in a tray, or from a tray back to the
 * board, and destroys itself on arrival. takeOff finds the trays, puts a copy of the sprite on the
 * drop layer and claims the slot; update then moves the object and passes its place, size and
 * colour to that copy. Both directions share elapsedTime, but advance it at different rates. A
 * claimed slot is released once, whether the flight lands, is cut short or its object is
 * destroyed.
 */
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

// Leaves depth out, since a flight sets its z separately from its approach to the slot.
float acrossBoard(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.y - b.y}.length();
}

}  // namespace

void PocketedMarble::start() {
    takeOff();
}

// Can run again without harm: trays, layer and picture are each set only while empty.
void PocketedMarble::takeOff() {
    if (!tray1) tray1 = GameObject::findWithTag(tags::tray1);
    if (!tray2) tray2 = GameObject::findWithTag(tags::tray2);
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!layer_) layer_ = DropLayer::live();
    if (sprite && layer_ && !shown_) {
        shown_ = &layer_->addPicture(sprite->sprite);
        sprite->setEnabled(false);  // the layer draws it, above the banner
    }
    // Trays are brought up to date first because landingPoint keeps the first slot position it
    // works out.
    for (const Ref<GameObject>& tray : {tray1, tray2})
        if (auto* collected = tray ? tray->getComponent<CollectedTray>() : nullptr)
            collected->followScreen();
    if (flyingTo1 && tray1) landingPoint(tray1);
    if (!flyingTo1 && flyingTo2 && tray2) landingPoint(tray2);
    showOnLayer();
}

void PocketedMarble::update() {
    float dt = Time::deltaTime();
    float t = std::clamp(elapsedTime / totalTime, 0.0f, 1.0f);
    if (flyingTo1) {
        if (flyToTray(tray1, t, dt)) flyingTo1 = false;
    } else if (flyingTo2) {
        if (flyToTray(tray2, t, dt)) flyingTo2 = false;
    }
    if (flyingBack1) {
        if (flyBack(tray1, t, dt)) flyingBack1 = false;
    } else if (flyingBack2) {
        if (flyBack(tray2, t, dt)) flyingBack2 = false;
    }
    showOnLayer();
}

Vec3 PocketedMarble::landingPoint(const Ref<GameObject>& tray) {
    // A slot is claimed once per flight. A tray without a CollectedTray gives slot 0, and the
    // picture heads for the tray's own position.
    if (!landing_ && slot_ < 0) {
        landing_ = tray->getComponent<CollectedTray>();
        slot_ = landing_ ? landing_->beginLanding() : 0;
    }
    if (!landingPoint_)
        landingPoint_ = landing_ ? landing_->slotPoint(slot_) : tray->transform().position();
    return *landingPoint_;
}

void PocketedMarble::landNow() {
    // A picture flying back to the board is left alone.
    if (!flyingTo1 && !flyingTo2) return;
    flyingTo1 = flyingTo2 = false;
    land();
    destroy(&gameObject());
}

void PocketedMarble::land() {
    if (landing_) landing_->endLanding();
    // Cleared so that the call from onDestroy cannot end the same landing twice.
    landing_ = Ref<CollectedTray>();
}

bool PocketedMarble::flyToTray(const Ref<GameObject>& tray, float t, float dt) {
    if (!tray) return false;
    Vec3 target = landingPoint(tray);
    Vec3 p = transform().position();
    // Fixed on the first step as the full distance for the size change; the tiny minimum avoids
    // dividing by zero when it starts on its slot.
    if (departureDistance_ <= 0) departureDistance_ = std::max(acrossBoard(p, target), 1e-6f);
    // Covers the fraction t of the remaining way each frame: 10 units away at t = 0.1 leaves 9.
    // Depth follows t alone, from -1.5 at 0 to the target's z at 1.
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
    // Measured from the tray each frame, so progress is even. With totalTime 1 the flight takes
    // about 0.2 seconds and loses about 0.3 of its alpha.
    Vec3 next = from + (returnPlace - from) * t;
    transform().setPosition(next);
    fade(dt * 1.5f);
    elapsedTime += dt * 5.0f;
    if (!nearlyEqual(next, returnPlace)) return false;
    destroy(&gameObject());
    return true;
}

void PocketedMarble::fade(float alphaLoss) {
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->color.a -= alphaLoss;
}

void PocketedMarble::showOnLayer() {
    const auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite || !layer_ || !shown_) return;
    // The world scale carries the growth set in flyToTray over to the layer's picture.
    const Vec3 scale = transform().lossyScale();
    layer_->place(*shown_, transform().position(),
                  {sprite->size.x * scale.x, sprite->size.y * scale.y}, sprite->color);
}

void PocketedMarble::onDestroy() {
    land();
    // The picture is an object of its own on the layer, so it would stay on screen if it were not
    // destroyed here.
    if (shown_) destroy(&shown_->gameObject());
}

void PocketedMarble::inspect(Inspector& in) {
    static const MemberTable<PocketedMarble> members{
        {"type1Pos", &PocketedMarble::tray1},
        {"type2Pos", &PocketedMarble::tray2},
        {"totalTime", &PocketedMarble::totalTime},
        {"elapsedTime", &PocketedMarble::elapsedTime},
        {"instantiatedPos", &PocketedMarble::returnPlace},
        {"isPunk1", &PocketedMarble::flyingTo1},
        {"isPunk2", &PocketedMarble::flyingTo2},
        {"isBack1", &PocketedMarble::flyingBack1},
        {"isBack2", &PocketedMarble::flyingBack2},
    };
    members.list(*this, in);
}

}  // namespace ts
