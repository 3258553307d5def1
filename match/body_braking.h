#pragma once
// The braking that brings slow pieces (the striker and the marbles) to an exact stop, which is
// what lets the settle check see a still board.

namespace ts {

class Rigidbody;

/// One frame's braking: at or below `brakeBelow` the velocity and spin are divided by `divisor`,
/// and set to exactly zero once the speed is at or below `stopBelow`. Nothing happens to a body
/// already at rest or while the game is frozen (time scale 0).
void brakeSlowBody(Rigidbody& body, float brakeBelow, float divisor, float stopBelow);

}  // namespace ts
