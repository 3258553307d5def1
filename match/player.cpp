/*
 * Runs the striker's body through a shot, from placement to a stop or a hole. Each frame records
 * the velocity, brakes a slow body and then redraws its colour and size; the collision callbacks
 * use the recorded velocity to bounce off cushions. The trigger callbacks keep the marble overlap
 * that blocks aiming, and start the drop when a hole is entered. That drop lasts until putBack is
 * called.
 */
#include "match/player.h"

#include "base/cushion_bounce.h"
#include "base/tags.h"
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

/// Relative contact speed that plays the contact sound at full volume.
constexpr float kFullVolumeSpeed = 10;

void playContactSound(const Collision& collision) {
    if (SoundManager* sound = SoundManager::instance.get())
        sound->playContact(collision.relativeVelocity.length(), kFullVolumeSpeed);
}

}  // namespace

void player::awake() {
    rigidbody = gameObject().getComponent<Rigidbody>();
    mesh_ = gameObject().getComponent<MeshRenderer>();
    // Kept before any drop shrinks the mesh, because showDrop scales from it and putBack returns
    // to it.
    if (mesh_) restSize_ = mesh_->size;
    for (int k = 0; k < gameObject().childCount(); ++k)
        if (GameObject* part = gameObject().child(k); part->compareTag(tags::redZone))
            redZone_ = part->getComponent<SpriteRenderer>();
}

void player::start() {
    aimable = true;
    if (rigidbody) rigidbody->setSleepThreshold(0.01f);
    if (auto* collider = gameObject().getComponent<Collider>())
        collider->material().bounciness = 0.8f;
}

void player::update() {
    // A frame that held its game time keeps the speed the last step left for the cushions.
    if (rigidbody && Time::deltaTime() > 0) {
        lastVelocity = rigidbody->velocity();
        // From 0.6, dividing by 1.025 each frame takes about 87 frames to fall to 0.07, where the
        // body stops dead.
        brakeSlowBody(*rigidbody, brakeBelowSpeed, brakeDivisor, stopBelowSpeed);
        if (Input::getKeyDown("e")) rigidbody->sleep();
    }
    showOverlap();
    // Comes after showOverlap because both set the same colour; in the other order a dropping
    // striker would never look darkened.
    showDrop();
}

void player::showDrop() {
    if (!isDropping() || !mesh_) return;
    dropTime_ += Time::deltaTime();
    mesh_->size = restSize_ * drop.sizeAt(dropTime_);
    // Goes from 1 down to droppedShade: at progress 0.5 it is 1 - 0.8 * 0.5 = 0.6.
    const float shade = 1 - (1 - droppedShade) * drop.progress(dropTime_);
    mesh_->material().setColor("_Color", {shade, shade, shade, 1});
}

void player::putBack() {
    if (!isDropping()) return;
    // A negative time means no drop. Only the look is reset here; the body's frozen constraints
    // are left as they are.
    dropTime_ = -1;
    if (mesh_) mesh_->size = restSize_;
    showOverlap();
}

void player::showOverlap() {
    if (overMarble) aimable = false;
    if (redZone_) redZone_->setEnabled(overMarble);
    if (mesh_)
        mesh_->material().setColor("_Color",
                                   overMarble ? Color{0.3f, 0.3f, 0.3f, 1} : Color::white());
}

void player::fixedUpdate() {
    if (rigidbody) speedUpSinking(*rigidbody);
}

void player::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !rigidbody) return;
    const GameObject& other = *collision.gameObject;
    if (other.compareTag(tags::cushion)) {
        playContactSound(collision);
        bounceOffCushion(*rigidbody, lastVelocity, collision, 0);
    }
    if (other.compareTag(tags::holeRim)) rigidbody->setVelocity({});
    if (tags::isMarble(other)) playContactSound(collision);
}

void player::onTriggerEnter(Collider& other) {
    if (!rigidbody || !other.gameObject().compareTag(tags::holeVolume)) return;
    rigidbody->setVelocity({});
    // Holds the body still in the hole, so the drop is purely a change of size and shade.
    rigidbody->setConstraints(RigidbodyConstraints::FreezeAll);
    dropTime_ = 0;
}

void player::onTriggerStay(Collider& other) {
    if (!tags::isMarble(other.gameObject())) return;
    overMarble = true;
    // A computer sliding this striker over a marble slides on (its holder is the body's parent),
    // whichever side it plays.
    GameObject* holder = gameObject().parent();
    if (holder && holder->activeSelf())
        if (auto* computer = holder->getComponent<SweepingOpponent>()) computer->resumeSweep();
}

void player::onTriggerExit(Collider& other) {
    if (!tags::isMarble(other.gameObject())) return;
    // If a second marble is still overlapped, its next stay callback raises the flag again.
    overMarble = false;
    aimable = true;
}

void player::inspect(Inspector& in) {
    static const MemberTable<player> members{
        {"rb", &player::rigidbody},
        {"lastVelocity", &player::lastVelocity},
        {"istouch", &player::overMarble},
        {"isdrag", &player::aimable},
    };
    members.list(*this, in);
}

}  // namespace ts
