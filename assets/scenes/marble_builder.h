#pragma once
// Marbles of both sets, the marble container of a match scene, the templates of fresh marbles
// ("marblenew1", "marblenew2") and of the pictures that fly to the trays.
//
// A marble is a container whose child 0 is its origin mark and child 1 the body: tag "Type1"
// or "Type2", a Rigidbody, a SphereCollider, a shaded-disc MeshRenderer and SnookerBallController.

#include <memory>

#include "platform/object.h"

namespace ts {

/// Which set a marble belongs to.
enum class MarbleSet { Type1, Type2 };

/// Fills `container` with a marble of `set`. A returned marble (one put back by a foul) starts
/// as a trigger held at its depth with no gravity, so it meets nothing and stays on the board
/// until the next shot makes it solid; a racked one is solid and rests on the board.
void buildMarble(GameObject& container, MarbleSet set, bool returned);

/// The object tagged "AllMarbles" and named "AllMarble" with 18 marbles, the sets alternating
/// in child order (Type1 first). The rack layout places them at start.
GameObject& buildMarbleContainer();

/// Registers "marblenew1", "marblenew2", "PocketedMarble1" and "PocketedMarble2" (idempotent).
void registerMarbleTemplates();

}  // namespace ts
