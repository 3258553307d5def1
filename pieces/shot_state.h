#pragma once
// The bodies' state for a shot in flight, shared by every way of firing the striker: both
// striker bodies solid and held at their depth, every marble solid, held at its depth and under
// gravity.

namespace ts {

class Behaviour;
class gameManager;
class player;

/// Seconds from a release until the match controller's settle check starts (`settleCheckRunning`).
inline constexpr float releaseNoticeDelay = 1;

/// Both sides' striker bodies (`match`'s view of its holders, active or not) get solid colliders
/// and only their z position frozen; then every marble, "Type2" first, then "Type1", gets its z
/// position frozen, a solid collider and gravity.
void switchBodiesToShotState(gameManager* match);

/// The release of a shot, whoever fires it: the bodies' shot state, the shooting striker body
/// `shooter` no longer dragged, placement and timers stopped, and `settleCheckRunning` set on the
/// controller releaseNoticeDelay seconds later by a task on `host`. The impulse is the caller's.
void releaseShot(Behaviour& host, gameManager* match, player* shooter);

}  // namespace ts
