#pragma once
// Finding the running match's controller from a piece: the registered instance once it has
// registered (at its first turn start), the scene's only controller before that.

namespace ts {

class gameManager;

/// The match controller of the running scene, or nullptr outside a match.
gameManager* runningMatch();

}  // namespace ts
