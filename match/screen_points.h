#pragma once
// Between the board and the match screen's canvas, whatever the window's shape: the canvas point
// over a world point, and the world point under a UI object.

#include <optional>

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

class Canvas;

/// The canvas that draws `ui` (the nearest one at or above it), or nullptr.
const Canvas* canvasOf(const GameObject& ui);
/// The point, in canvas units of the canvas that draws `ui`, over the world point `world`;
/// nothing without a camera or a canvas.
std::optional<Vec2> canvasPointOver(const GameObject& ui, Vec3 world);
/// The world point at depth `z` under the centre of the UI object `ui` (nothing without a camera
/// or a laid-out rectangle).
std::optional<Vec3> worldUnder(const GameObject& ui, float z);

}  // namespace ts
