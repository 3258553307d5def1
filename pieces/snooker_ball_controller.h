#pragma once
// The marble body (tags "Type1" and "Type2"): bounciness, braking to an exact stop, cushion
// bounces that keep their speed, the cushion sound, faster sinking, moving a just-returned
// marble off other pieces, and pinning a marble in a hole volume so it can only drop.

#include <vector>

#include "match/hole_drop.h"
#include "match/returned_marble.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class Rigidbody;

class SnookerBallController : public Behaviour, public ReturnedMarble {
  public:
    /// The marble's own body, found at start.
    Ref<Rigidbody> rigidbody;
    /// Velocity recorded by the latest frame step, before that step's braking.
    Vec3 lastVelocity;
    /// Just put back on the board: an overlap moves it on to the next rack position.
    bool justReturned = false;
    /// How many times it has been moved to a rack position.
    int rackMoves = 0;

    /// Bounciness of the marble's own collider.
    static constexpr float bounciness = 0.8f;
    /// Speeds at or below this are braked each frame.
    static constexpr float brakeBelowSpeed = 0.6f;
    /// Each braked frame divides velocity and spin by this.
    static constexpr float brakeDivisor = 1.025f;
    /// A braked speed at or below this stops dead.
    static constexpr float stopBelowSpeed = 0.06f;
    /// Relative contact speed that plays the cushion sound at full volume.
    static constexpr float fullVolumeSpeed = 5;
    /// Greyed colour of a marble held in a hole volume.
    static constexpr float holeGrey = 0.3f;
    /// How a marble caught by a hole drops in.
    static constexpr HoleDrop drop{0.3f, 0.5f};

    /// Sets justReturned.
    void markReturned() override { justReturned = true; }

    /// The marble bodies of the running scene in the order they were created (a destroyed one
    /// tests false until the next marble is created).
    static const std::vector<Ref<SnookerBallController>>& all();

    void awake() override;
    void onDestroy() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void inspect(Inspector& in) override;

    /// Inside a hole volume: it may move only along depth until it has dropped out of it.
    bool inHole = false;

  private:
    /// Clears justReturned one second from now.
    void scheduleSettled();
    /// The cushion sound and bounce.
    void offCushion(const Collision& collision);
    void moveToNextRackPosition();
    void holdInHole();
    /// Shrinks it into its hole while it is in one; its own size otherwise.
    void showDrop();
    /// Seconds in a hole volume, and its size at rest.
    float holeTime_ = 0;
    Vec2 restSize_;
};

}  // namespace ts
