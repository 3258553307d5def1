#pragma once
// Building larger pictures out of pictures already drawn in this run.

#include <string>
#include <vector>

#include "picture.h"

namespace ts::artgen {

/// The already drawn picture at `path` ("Pictures/Marble1.png"); throws if it is not in the list,
/// since the families that others build on must be added first.
const Canvas& pictureNamed(const PictureList& pictures, const std::string& path);

/// Puts a round piece (marble or striker picture) on `onto` the way the match shows it: its soft
/// contact shadow pushed `shadowOffset` pixels away from the light, the piece, then the sheen.
void drawPiece(Canvas& onto, const PictureList& pictures, const std::string& piece, V2 centre,
               float radius, V2 shadowOffset);

/// One marble of a decorative rack: offset from the rack's centre in marble diameters (y down) and
/// whether it belongs to the second set.
struct RackSpot {
    V2 offset;
    bool secondSet;
};
/// Nine marbles in a diamond of rows 1, 2, 3, 2, 1, five of the first set and four of the second.
std::vector<RackSpot> rackDiamond();

}  // namespace ts::artgen
