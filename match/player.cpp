#include "match/player.h"

#include <algorithm>

#include "home/sound_manager.h"
#include "match/body_braking.h"
#include "match/game_manager.h"
#include "match/holder_aim.h"
#include "platform/input.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sound.h"
#include "platform/time.h"

namespace ts {
namespace {

/// Asks for the contact sound and leaves the shared source at the contact's loudness.
void playContactSound(const Collision& collision) {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    sound->PlaySound("MarblewithBoard");
    if (sound->audioSrc)
        sound->audioSrc->setVolume(
            std::clamp(collision.relativeVelocity.length() / 10.0f, 0.0f, 1.0f));
}

}  // namespace

bool player::isMarble(const GameObject& object) {
    return object.compareTag("Type1") || object.compareTag("Type2");
}

void player::awake() {
    rb = gameObject().getComponent<Rigidbody>();
    mesh_ = gameObject().getComponent<MeshRenderer>();
    if (mesh_) restSize_ = mesh_->size;
    for (int k = 0; k < gameObject().childCount(); ++k)
        if (GameObject* part = gameObject().child(k); part->compareTag("redArea"))
            redZone_ = part->getComponent<SpriteRenderer>();
}

void player::start() {
    isdrag = true;
    if (rb) rb->setSleepThreshold(0.01f);
    if (auto* collider = gameObject().getComponent<Collider>())
        collider->material().bounciness = 0.8f;
}

void player::update() {
    // A frame that held its game time keeps the speed the last step left for the cushions.
    if (rb && Time::deltaTime() > 0) {
        lastVelocity = rb->velocity();
        brakeSlowBody(*rb, brakeBelowSpeed, brakeDivisor, stopBelowSpeed);
        if (Input::getKeyDown("e")) rb->sleep();
    }
    showOverlap();
    showDrop();
}

void player::showDrop() {
    if (!isDropping() || !mesh_) return;
    dropTime_ += Time::deltaTime();
    mesh_->size = restSize_ * drop.sizeAt(dropTime_);
    const float shade = 1 - (1 - droppedShade) * drop.progress(dropTime_);
    mesh_->material().setColor("_Color", {shade, shade, shade, 1});
}

void player::putBack() {
    if (!isDropping()) return;
    dropTime_ = -1;
    if (mesh_) mesh_->size = restSize_;
    showOverlap();
}

void player::showOverlap() {
    if (istouch) isdrag = false;
    if (redZone_) redZone_->setEnabled(istouch);
    if (mesh_)
        mesh_->material().setColor("_Color", istouch ? Color{0.3f, 0.3f, 0.3f, 1} : Color::white());
}

void player::fixedUpdate() {
    if (rb) speedUpSinking(*rb);
}

void player::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !rb) return;
    const GameObject& other = *collision.gameObject;
    if (other.compareTag("b")) {
        playContactSound(collision);
        if (collision.contactCount() > 0) {
            float speed = lastVelocity.length();
            Vec3 direction = Vec3::reflect(lastVelocity.normalized(), collision.contact(0).normal);
            rb->setVelocity({direction.x * speed, direction.y * speed, 0});
        }
    }
    if (other.compareTag("holes")) rb->setVelocity({});
    if (isMarble(other)) playContactSound(collision);
}

void player::onTriggerEnter(Collider& other) {
    if (!rb || !other.gameObject().compareTag("StrikerHole")) return;
    rb->setVelocity({});
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
    dropTime_ = 0;
}

void player::onTriggerStay(Collider& other) {
    if (!isMarble(other.gameObject())) return;
    istouch = true;
    // A computer sliding this striker over a marble slides on (its holder is the body's parent),
    // whichever side it plays.
    GameObject* holder = gameObject().parent();
    if (holder && holder->activeSelf())
        if (auto* computer = holder->getComponent<SweepingOpponent>()) computer->resumeSweep();
}

void player::onTriggerExit(Collider& other) {
    if (!isMarble(other.gameObject())) return;
    istouch = false;
    isdrag = true;
}

void player::inspect(Inspector& in) {
    static const MemberTable<player> members{
        {"rb", &player::rb},
        {"lastVelocity", &player::lastVelocity},
        {"istouch", &player::istouch},
        {"isdrag", &player::isdrag},
    };
    members.list(*this, in);
}

}  // namespace ts
