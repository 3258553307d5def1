#pragma once
// The match board: the drawn board, its playing surface with four real holes, the cushions, and
// at every hole a rim, a hole volume (`robothole`), a pocket volume (`MarbleCover`) and a marker
// for the computer's rays; a catch floor under it all.

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

struct BoardParts {
    GameObject* board = nullptr;
    std::vector<GameObject*> cushions;     ///< tagged "b"
    std::vector<GameObject*> rims;         ///< tagged "holes"
    std::vector<GameObject*> holeVolumes;  ///< tagged "StrikerHole"
    std::vector<GameObject*> pockets;      ///< carry MarbleCover
    std::vector<GameObject*> holeMarkers;  ///< tagged "robotHole"
};

/// Builds the board in the active scene. `flying1` and `flying2` are the templates of the
/// picture that flies to a tray for a "Type1" and a "Type2" marble.
BoardParts buildBoard(std::shared_ptr<GameObject> flying1, std::shared_ptr<GameObject> flying2);

/// The playing surface is the frame's square with a hole at every hole centre: the square around
/// a hole is made of the hole's boxes, the rest of three plain rectangular bands (boxes in the
/// scene) that meet those squares edge to edge.
struct SurfaceBand {
    Vec2 lo, hi;
};
std::vector<SurfaceBand> boardSurfaceBands();

}  // namespace ts
