/*
 * Looks up pictures finished earlier in the run and layers them into larger ones. A piece gets its
 * three layers through the lookup by path, so a missing layer throws instead of leaving a gap. The
 * rack layout only computes positions.
 */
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

std::vector<RackSpot> rackDiamond() {
    std::vector<RackSpot> spots;
    const int rows[] = {1, 2, 3, 2, 1};
    for (int row = 0; row < 5; ++row)
        for (int j = 0; j < rows[row]; ++j) {
            // Centres each row on x = 0: three marbles give -1, 0, 1 and two give -0.5, 0.5. The
            // 0.87 row pitch is about sqrt(3)/2, so neighbouring rows nest.
            V2 offset{j - (rows[row] - 1) / 2.0f, (row - 2) * 0.87f};
            spots.push_back({offset, spots.size() % 2 == 1});
        }
    return spots;
}

}  // namespace ts::artgen
