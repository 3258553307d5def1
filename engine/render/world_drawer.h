#pragma once
// Draws the world's sprite and mesh renderers through a camera onto a Painter: sorted by
// sorting order, then farthest first. Within one sorting order the contact shadows of every
// shaded disc go down before the pieces, so no shadow falls on a neighbouring piece.

#include <memory>

#include "engine/render/painter.h"
#include "platform/rendering.h"

namespace ts {

/// The pictures pieces are drawn with; nullptr entries use the engine's own shapes.
struct PieceLook {
    std::shared_ptr<Sprite> disc;       ///< a shaded disc's picture when its material has none
    std::shared_ptr<Sprite> shadow;     ///< the contact shadow
    std::shared_ptr<Sprite> highlight;  ///< the specular highlight
};

/// Draws every live, enabled renderer of an active object; `offset` shifts the whole picture
/// (the vibration shake), in pixels.
void drawWorld(Painter& painter, const Camera& camera, const PieceLook& look, Vec2 offset = {});

}  // namespace ts
