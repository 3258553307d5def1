#include "pieces/snooker_ball_controller.h"

#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "match/body_braking.h"
#include "match/hexagon_tile_generator.h"
#include "match/timer.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sound.h"
#include "platform/time.h"

namespace ts {
namespace {

constexpr std::string_view kCushionTag = "b";
constexpr std::string_view kHoleVolumeTag = "StrikerHole";
constexpr std::string_view kStrikerTag = "Player";
constexpr float kNewMarbleSeconds = 1;
constexpr float kHoleReleaseSeconds = 0.05f;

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
    rb = gameObject().getComponent<Rigidbody>();
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) restSize_ = mesh->size;
    if (Collider* c = gameObject().getComponent<Collider>()) c->material().bounciness = bounciness;
    if (isNew) scheduleSettled();
}

void SnookerBallController::scheduleSettled() {
    Timer::Schedule(*this, kNewMarbleSeconds, [this] { isNew = false; });
}

void SnookerBallController::update() {
    showDrop();
    // A frame that held its game time keeps the speed the last step left for the cushions.
    if (!rb || Time::deltaTime() == 0) return;
    lastVelocity = rb->velocity();
    brakeSlowBody(*rb, brakeBelowSpeed, brakeDivisor, stopBelowSpeed);
}

void SnookerBallController::showDrop() {
    if (!isInHole && holeTime_ == 0) return;
    auto* mesh = gameObject().getComponent<MeshRenderer>();
    if (!mesh) return;
    holeTime_ = isInHole ? holeTime_ + Time::deltaTime() : 0;
    mesh->size = restSize_ * drop.sizeAt(holeTime_);
}

void SnookerBallController::fixedUpdate() {
    if (!rb) return;
    // Whatever else lifted its locks since the last step (the settled board frees every body),
    // a marble caught by a hole keeps its place across the board: sideways it would end on the
    // hole's lip and never drop.
    if (isInHole)
        rb->setConstraints(rb->constraints() | (RigidbodyConstraints::FreezeAll &
                                                ~RigidbodyConstraints::FreezePositionZ));
    speedUpSinking(*rb);
}

void SnookerBallController::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(kCushionTag))
        bounceOffCushion(collision);
}

void SnookerBallController::bounceOffCushion(const Collision& collision) {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->PlaySound("MarblewithBoard");
        if (sound->audioSrc)
            sound->audioSrc->setVolume(
                math::clamp01(collision.relativeVelocity.length() / fullVolumeSpeed));
    }
    if (!rb || collision.contacts.empty()) return;
    const float speed = lastVelocity.length();
    const Vec3 dir = Vec3::reflect(lastVelocity.normalized(), collision.contacts.front().normal);
    rb->setVelocity({dir.x * speed, dir.y * speed, lastVelocity.z});
}

void SnookerBallController::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (!o.compareTag(ResourceManager::type1) && !o.compareTag(ResourceManager::type2) &&
        !o.compareTag(kStrikerTag))
        return;
    if (isNew) moveToNextRackPosition();
    scheduleSettled();
}

void SnookerBallController::moveToNextRackPosition() {
    auto* rack = GameObject::findObjectOfType<HexagonTileGenerator>();
    // Once every rack place has been tried the marble stays where it is.
    if (!rack || i < 0 || i >= int(rack->marblePos.size())) return;
    transform().setPosition(rack->marblePos[std::size_t(i)]);
    ++i;
}

void SnookerBallController::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag(kHoleVolumeTag)) return;
    isInHole = true;
    // Held to move along depth only, a marble caught off the hole's centre (one that tipped in
    // from the lip) would hang on the rim for ever: the hole draws it over its centre first.
    Vec3 at = transform().position(), centre = other.transform().position();
    if (at.x != centre.x || at.y != centre.y) transform().setPosition({centre.x, centre.y, at.z});
    holdInHole();
}

void SnookerBallController::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(kHoleVolumeTag)) isInHole = false;
}

void SnookerBallController::holdInHole() {
    if (rb) {
        rb->setVelocity({});
        rb->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    if (auto* mesh = gameObject().getComponent<MeshRenderer>())
        mesh->material().setColor("_Color", {holeGrey, holeGrey, holeGrey, 1});
    Timer::Schedule(*this, kHoleReleaseSeconds, [this] {
        if (rb)
            rb->setConstraints(RigidbodyConstraints::FreezeAll &
                               ~RigidbodyConstraints::FreezePositionZ);
    });
}

void SnookerBallController::inspect(Inspector& in) {
    static const MemberTable<SnookerBallController> members{
        {"rb", &SnookerBallController::rb},
        {"lastVelocity", &SnookerBallController::lastVelocity},
        {"isNew", &SnookerBallController::isNew},
        {"isInHole", &SnookerBallController::isInHole},
        {"i", &SnookerBallController::i},
    };
    members.list(*this, in);
}

}  // namespace ts
