#pragma once
// The striker body (tag "Player"): bounciness, braking to an exact stop, cushion bounces that
// keep their speed, faster sinking, stopping in a hole, the contact sound and the overlap check
// that keeps a striker placed over a marble from being aimed.

#include "match/hole_drop.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class Rigidbody;
class MeshRenderer;
class SpriteRenderer;

class player : public Behaviour {
  public:
    /// The body's own physics body.
    Ref<Rigidbody> rigidbody;
    /// Velocity recorded by the latest frame step, before that step's braking.
    Vec3 lastVelocity;
    /// The striker overlaps a marble.
    bool overMarble = false;
    /// The striker may be aimed.
    bool aimable = true;

    /// Speeds at or below this are braked each frame.
    static constexpr float brakeBelowSpeed = 0.6f;
    /// Each braked frame divides velocity and spin by this.
    static constexpr float brakeDivisor = 1.025f;
    /// A braked speed at or below this stops dead.
    static constexpr float stopBelowSpeed = 0.07f;
    /// How a pocketed striker drops into its hole, and its shade once it has.
    static constexpr HoleDrop drop{0.35f, 0.45f};
    static constexpr float droppedShade = 0.2f;

    /// It entered a hole and is shown dropping in, until it is put back.
    bool isDropping() const { return dropTime_ >= 0; }
    /// Back on its base line (a turn start): its own size and colour again.
    void putBack();

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void inspect(Inspector& in) override;

  private:
    void showOverlap();
    /// Shrinks and darkens the striker into its hole; back to itself once it is freed.
    void showDrop();

    /// The red zone marker (the child tagged "redArea"), shown while over a marble.
    Ref<SpriteRenderer> redZone_;
    Ref<MeshRenderer> mesh_;
    /// Seconds since it entered a hole (negative when it is not in one), and its size at rest.
    float dropTime_ = -1;
    Vec2 restSize_;
};

}  // namespace ts
