#pragma once
// The computer opponent on player 2's striker holder: slides the striker to and fro along its
// base line, probes one shot a frame at a random marble of its own set, and as soon as a probe
// runs into a hole marker stops, shows its aim and shoots two seconds later toward the probe's
// first hit. If no probe succeeds, a fallback shoots from wherever the striker is after five
// seconds of sliding. The builder hands it the striker body, point A, point B, the arrow and the
// circle.

#include <string>
#include <vector>

#include "base/tags.h"
#include "match/holder_aim.h"
#include "pieces/aim_state.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class player;
class SpriteRenderer;

class RobotPlayer : public Behaviour, public AimState, public SweepingOpponent {
  public:
    RobotPlayer() : AimState(0, 0.6f) {}

    /// Ray segments in one probe.
    int RayCount = 2;
    /// Sliding speed along the base line, world units per second (a full sweep is 1.375 units).
    float speed = 0.45f;
    /// Sliding direction: 0 = toward x = +0.675, 1 = toward x = -0.7.
    int isstart = 0;
    /// The set this opponent sinks: player 2's, or player 1's when it takes player 1's seat.
    std::string targetTag{tags::marbleSet2};
    /// The marbles tagged `targetTag`, as collected by the last pickTarget.
    std::vector<Ref<GameObject>> g3;
    /// Target marble of the current probe.
    Ref<GameObject> tempPos1;
    /// Sliding has stopped: a shot is being prepared or has been taken.
    bool isstop = false;

    /// Turning points of the sweep, and how close counts as reached.
    static constexpr float rightTurn = 0.675f;
    static constexpr float leftTurn = -0.7f;
    static constexpr float turnReach = 0.05f;
    /// Delays of the firing task after a successful probe, of the fallback check, and of the
    /// firing task after the fallback.
    static constexpr float probeFireDelay = 2;
    static constexpr float fallbackDelay = 5;
    static constexpr float fallbackFireDelay = 0.5f;

    /// Collects player 2's marbles and picks one at random as the probe's target.
    void pickTarget();
    /// One probe from `origin` along `direction` (board plane).
    void CastRay(Vec3 origin, Vec2 direction);
    /// Schedules the fallback check five seconds from now.
    void CheckInTrigger();
    /// Releases the armed shot.
    void MouseUp();
    /// Places, turns, tints and scales the arrow and circle for the current aim.
    void doArrowAndCircleStuff();
    /// Hides the arrow and circle by scale.
    void arrowAndCircleInvisibal();
    /// Two seconds from now: stops sliding if still sliding, and fires two seconds after that.
    void RandomShot();
    /// Stops sliding and resets the sliding direction.
    void RobotPlayerpos();
    /// Clears isstop: the sweep starts (at its turn) or goes on (off a marble).
    void resumeSweep() override { isstop = false; }

    void awake() override;
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    void slide();
    void aimFromPointA();
    void scheduleFiring(float delay);
    void fire();
    void showAimRenderers(bool on);
    /// The striker body's behaviour under this holder.
    player* ownBody() const;
    SpriteRenderer* rendererOf(const Ref<GameObject>& object) const;

    /// Counts released shots, so a fallback check left over from an earlier turn's sliding
    /// cannot stop a later turn's sweep early.
    int shotsReleased_ = 0;
    /// The striker body under this holder.
    Ref<player> body_;
};

}  // namespace ts
