#include "compose.h"

#include <stdexcept>

namespace ts::artgen {

const Canvas& pictureNamed(const PictureList& pictures, const std::string& path) {
    for (const Picture& p : pictures)
        if (p.path == path) return p.canvas;
    throw std::out_of_range("artgen: " + path + " is drawn after the pictures that use it");
}

void drawPiece(Canvas& onto, const PictureList& pictures, const std::string& piece, V2 centre,
               float radius, V2 shadowOffset) {
    const float r = radius;
    onto.drawScaled(pictureNamed(pictures, "Pictures/Shadow.png"),
                    centre.x - r * 1.15f + shadowOffset.x, centre.y - r * 1.15f + shadowOffset.y,
                    r * 2.3f, r * 2.3f, 0.8f);
    onto.drawScaled(pictureNamed(pictures, piece), centre.x - r, centre.y - r, 2 * r, 2 * r);
    onto.drawScaled(pictureNamed(pictures, "Pictures/Highlight.png"), centre.x - r, centre.y - r,
                    2 * r, 2 * r, 0.8f);
}

}  // namespace ts::artgen
