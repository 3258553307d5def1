#pragma once
// How the pieces (the striker and the marbles) move on top of the physics engine: the braking
// that brings slow ones to an exact stop, which is what lets the settle check see a still board,
// and the faster sinking into a hole.

namespace ts {

class Rigidbody;

/// One frame's braking: at or below `brakeBelow` the velocity and spin are divided by `divisor`,
/// and set to exactly zero once the speed is at or below `stopBelow`. Nothing happens to a body
/// already at rest or while the game is frozen (time scale 0).
void brakeSlowBody(Rigidbody& body, float brakeBelow, float divisor, float stopBelow);

/// Depth speed (into the board) above which a sinking body is sped up no further.
inline constexpr float maxSinkSpeed = 5;

/// One physics step's sinking: a depth speed above 0.01 (into the board) is doubled, up to
/// maxSinkSpeed; a body that would keep doubling while it falls would reach infinity.
void speedUpSinking(Rigidbody& body);

}  // namespace ts
