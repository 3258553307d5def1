#pragma once
// Aiming and shooting the striker by touch. The player presses on the holder's touch area,
// pulls back like a slingshot (an arrow and a power circle grow), and lets go: the striker gets
// one impulse, every body switches to its shot state and the match learns a shot is under way.
//
// The builder hands it the striker body, point A (follows the pointer), point B (A mirrored
// through the holder), the arrow and the power circle. The holder's forward axis points toward
// player 1's edge (-y), its right axis along +x, and the arrow picture points along +x at rest.

#include "match/holder_aim.h"
#include "match/release_gate.h"
#include "pieces/aim_state.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class player;

class strikerArea : public Behaviour, public AimState, public ResettableAim {
  public:
    strikerArea() : AimState(0.25f, 5.0f) {}

    /// Power factors within and beyond maxDistance.
    static constexpr float inRangeForce = 15, beyondRangeForce = 20;

    /// Back to idle: no power, aim points at the origin, visuals inactive. After the match has
    /// ended it also disables the touch area.
    void resetAim() override;
    /// Updates the arrow and the circle from the current pull.
    void doArrowAndCircleStuff();
    /// Hides the arrow and the circle by scale (they stay active until the next reset).
    void arrowAndCircleInvisibal();

    void awake() override;
    void start() override;
    /// The drag step, every frame while the pointer that went down on the touch area is held;
    /// it measures the pull to where the pointer is in this frame.
    void onPointerDrag() override;
    /// The release, when that pointer is lifted: the pull is measured once more to where the
    /// finger left the screen, so a quick flick shoots and a finger lifted back inside
    /// minDistance of the holder fires nothing, whatever the last drag step saw.
    void onPointerUp() override;
    void inspect(Inspector& in) override;
    /// Fires `release` as if this holder's own pull had made it, past any release gate: the
    /// shot a gate took, or the other machine's shot.
    void fireRelease(const StrikerRelease& release);

  private:
    /// The drag step's measure of the pull from point A, brought under the pointer first.
    void aimAtPointer();
    /// The release of an armed shot: to the match's release gate when it has one, else fired.
    void fireShot();
    /// The release sequence of an armed shot.
    void fireShotNow();

    /// The striker body of this holder: the active one whenever this component gets a drag.
    Ref<player> body_;
};

}  // namespace ts
