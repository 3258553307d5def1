#pragma once
// Where things stand on the match board, in world units (x across, y along, +z into the board),
// and how the board maps onto the portrait canvas. Shared by the match scenes' builders.

#include "platform/math.h"

namespace ts::match_geometry {

/// Half the side of the playing surface; cushions start here.
constexpr float boardHalf = 1.0f;
/// Half the side of the drawn board picture, frame included.
constexpr float frameHalf = 1.12f;
/// Hole centres sit at (±holeCentre, ±holeCentre).
constexpr float holeCentre = 0.91f;
constexpr float holeRadius = 0.09f;

constexpr float marbleRadius = 0.055f;
constexpr float strikerRadius = 0.075f;

/// Depth of the holders, the striker bodies and the computer's rays.
constexpr float holderDepth = -0.844f;
/// The playing surface: just behind the striker, so a depth-locked striker never rubs on it.
constexpr float surfaceDepth = holderDepth + strikerRadius + 0.004f;
/// A marble resting on the surface.
constexpr float marbleDepth = surfaceDepth - marbleRadius;
/// The striker's base lines.
constexpr float baseLine = 0.841f;
/// How far the placement sliders move a holder either way.
constexpr float sliderReach = 0.7f;

/// Camera: in front of the board, looking along +z.
constexpr float cameraDepth = -10;
constexpr float cameraSize = 2.3f;
/// The reference canvas (portrait).
constexpr float canvasWidth = 1080, canvasHeight = 1920;
/// Canvas units per world unit with the camera's size: the canvas height spans 2 x cameraSize.
constexpr float canvasPerWorld = canvasHeight / (2 * cameraSize);

/// The canvas point over a world point (x, y).
constexpr Vec2 canvasOf(float x, float y) {
    return {canvasWidth / 2 + x * canvasPerWorld, canvasHeight / 2 - y * canvasPerWorld};
}
/// The world point (at depth z) under a canvas point.
constexpr Vec3 worldOf(Vec2 canvas, float z) {
    return {(canvas.x - canvasWidth / 2) / canvasPerWorld,
            (canvasHeight / 2 - canvas.y) / canvasPerWorld, z};
}

/// The four hole centres, in the order the holes are built.
constexpr Vec2 holeCentres[4] = {{-holeCentre, holeCentre},
                                 {holeCentre, holeCentre},
                                 {-holeCentre, -holeCentre},
                                 {holeCentre, -holeCentre}};

}  // namespace ts::match_geometry
