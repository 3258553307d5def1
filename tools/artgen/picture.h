#pragma once
// One generated picture: where it goes under OUT_DIR and how the game may stretch it.

#include <string>
#include <vector>

#include "canvas.h"

namespace ts::artgen {

struct Picture {
    std::string path;  ///< Relative to OUT_DIR, e.g. "Pictures/Board.png".
    Canvas canvas;     ///< The pixels.
    int border = 0;    ///< 9-slice border in pixels, 0 when the picture is not stretchable.
};

using PictureList = std::vector<Picture>;

}  // namespace ts::artgen
