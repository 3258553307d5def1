#pragma once
// The bodies' state for a shot in flight, shared by every way of firing the striker: both
// striker bodies solid and held at their depth, every marble solid, held at its depth and under
// gravity.

namespace ts {

class gameManager;

/// Both sides' striker bodies (child 1 of `match`'s holders, active or not) get solid colliders
/// and only their z position frozen; then every marble, "Type2" first, then "Type1", gets its z
/// position frozen, a solid collider and gravity.
void switchBodiesToShotState(gameManager* match);

}  // namespace ts
