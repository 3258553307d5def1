#include "pieces/snooker_ball_controller.h"

#include "base/cushion_bounce.h"
#include "base/tags.h"
#include "base/timer.h"
#include "home/sound_manager.h"
#include "match/body_braking.h"
#include "match/hexagon_tile_generator.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sound.h"
#include "platform/time.h"

namespace ts {
namespace {

constexpr float kNewMarbleSeconds = 1;
constexpr float kHoleReleaseSeconds = 0.05f;

// A function-local static is built on first use, so registration does not depend on the
// initialisation order of source files.
std::vector<Ref<SnookerBallController>>& registry() {
    static std::vector<Ref<SnookerBallController>> marbles;
    return marbles;
}

}  // namespace

const std::vector<Ref<SnookerBallController>>& SnookerBallController::all() {
    return registry();
}

void SnookerBallController::awake() {
    auto& marbles = registry();
    std::erase_if(marbles, [](const Ref<SnookerBallController>& m) { return !m; });
    marbles.emplace_back(this);
}

void SnookerBallController::onDestroy() {
    std::erase(registry(), Ref<SnookerBallController>(this));
}

void SnookerBallController::start() {
    rigidbody = gameObject().getComponent<Rigidbody>();
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) restSize_ = mesh->size;
    if (Collider* c = gameObject().getComponent<Collider>()) c->material().bounciness = bounciness;
    if (justReturned) scheduleSettled();
}

void SnookerBallController::scheduleSettled() {
    Timer::Schedule(*this, kNewMarbleSeconds, [this] { justReturned = false; });
}

void SnookerBallController::update() {
    showDrop();
    // A frame that held its game time keeps the speed the last step left for the cushions.
    if (!rigidbody || Time::deltaTime() == 0) return;
    lastVelocity = rigidbody->velocity();
    brakeSlowBody(*rigidbody, brakeBelowSpeed, brakeDivisor, stopBelowSpeed);
}

void SnookerBallController::showDrop() {
    if (!inHole && holeTime_ == 0) return;
    auto* mesh = gameObject().getComponent<MeshRenderer>();
    if (!mesh) return;
    holeTime_ = inHole ? holeTime_ + Time::deltaTime() : 0;
    mesh->size = restSize_ * drop.sizeAt(holeTime_);
}

void SnookerBallController::fixedUpdate() {
    if (!rigidbody) return;
    // Whatever else lifted its locks since the last step (the settled board frees every body),
    // a marble caught by a hole keeps its place across the board: sideways it would end on the
    // hole's lip and never drop.
    if (inHole)
        rigidbody->setConstraints(
            rigidbody->constraints() |
            (RigidbodyConstraints::FreezeAll & ~RigidbodyConstraints::FreezePositionZ));
    speedUpSinking(*rigidbody);
}

void SnookerBallController::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(tags::cushion))
        offCushion(collision);
}

void SnookerBallController::offCushion(const Collision& collision) {
    if (SoundManager* sound = SoundManager::instance.get())
        sound->playContact(collision.relativeVelocity.length(), fullVolumeSpeed);
    if (rigidbody) bounceOffCushion(*rigidbody, lastVelocity, collision, lastVelocity.z);
}

void SnookerBallController::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (!tags::isMarble(o) && !o.compareTag(tags::striker)) return;
    if (justReturned) moveToNextRackPosition();
    scheduleSettled();
}

void SnookerBallController::moveToNextRackPosition() {
    auto* rack = GameObject::findObjectOfType<HexagonTileGenerator>();
    // Once every rack place has been tried the marble stays where it is.
    if (!rack || rackMoves < 0 || rackMoves >= int(rack->marblePos.size())) return;
    transform().setPosition(rack->marblePos[std::size_t(rackMoves)]);
    ++rackMoves;
}

void SnookerBallController::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag(tags::holeVolume)) return;
    inHole = true;
    // Held to move along depth only, a marble caught off the hole's centre (one that tipped in
    // from the lip) would hang on the rim for ever: the hole draws it over its centre first.
    Vec3 at = transform().position(), centre = other.transform().position();
    if (at.x != centre.x || at.y != centre.y) transform().setPosition({centre.x, centre.y, at.z});
    holdInHole();
}

void SnookerBallController::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(tags::holeVolume)) inHole = false;
}

void SnookerBallController::holdInHole() {
    if (rigidbody) {
        rigidbody->setVelocity({});
        rigidbody->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    if (auto* mesh = gameObject().getComponent<MeshRenderer>())
        mesh->material().setColor("_Color", {holeGrey, holeGrey, holeGrey, 1});
    Timer::Schedule(*this, kHoleReleaseSeconds, [this] {
        if (rigidbody)
            rigidbody->setConstraints(RigidbodyConstraints::FreezeAll &
                                      ~RigidbodyConstraints::FreezePositionZ);
    });
}

void SnookerBallController::inspect(Inspector& in) {
    static const MemberTable<SnookerBallController> members{
        {"rb", &SnookerBallController::rigidbody},
        {"lastVelocity", &SnookerBallController::lastVelocity},
        {"isNew", &SnookerBallController::justReturned},
        {"isInHole", &SnookerBallController::inHole},
        {"i", &SnookerBallController::rackMoves},
    };
    members.list(*this, in);
}

}  // namespace ts
