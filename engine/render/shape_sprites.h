#pragma once
// Pictures the engine draws with when no artwork is given: smooth shapes made in memory.

#include <memory>

#include "platform/rendering.h"

namespace ts {

struct ShapeSprites {
    /// Picture pixels of the rounded corner in `roundedRect` and of the fade in `softRect`.
    static constexpr float kCorner = 64;

    std::shared_ptr<Sprite> disc;         ///< white disc with a smooth edge
    std::shared_ptr<Sprite> roundedRect;  ///< white 9-slice: corners of radius kCorner
    std::shared_ptr<Sprite> softRect;     ///< white 9-slice whose alpha fades out over kCorner
    std::shared_ptr<Sprite> softDisc;     ///< white disc fading from the centre (contact shadow)
    std::shared_ptr<Sprite> highlight;    ///< white spot, bright core, soft falloff

    /// The shared set, made on first use.
    static const ShapeSprites& get();
};

}  // namespace ts
