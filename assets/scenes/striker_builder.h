#pragma once
// A striker holder: its aiming component (a person's touch area and `strikerArea`, or the
// computer's `RobotPlayer`), child 0 a placement marker, child 1 the striker body (tag "Player",
// behaviour `player`) whose child 0 is the red zone (tag "redArea") and child 1 the aim objects
// (point A, point B, arrow, power circle), child 2 the striker's shadow (`circleRotation`).

#include <memory>
#include <string>

#include "match/match_view.h"
#include "platform/object.h"

namespace ts {

class Material;

/// Metallic of a striker's material.
inline constexpr float strikerMetallic = 0.51f;

struct HolderDef {
    std::string name;
    /// The side's base line (y) at which the holder starts.
    float baseLineY = 0;
    /// What the striker body wears.
    std::shared_ptr<Material> material;
    bool active = true;
};

/// Builds a holder for a person's side in the active scene.
GameObject& buildHumanHolder(const HolderDef& def);

/// Builds the computer's holder in the active scene: point A is placed by its probes, not by
/// the pointer, and the arrow and circle stay hidden until it aims.
GameObject& buildComputerHolder(const HolderDef& def);

/// The body, collider, renderer and marker of a holder built here, for the match controller.
StrikerView strikerViewOf(GameObject& holder);

/// The material of striker skin `index` ("Pictures/Striker<index>"), white and slightly metallic.
std::shared_ptr<Material> strikerSkinMaterial(int index);

}  // namespace ts
