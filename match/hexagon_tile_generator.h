#pragma once
// The rack: at start, moves every marble of the container tagged "AllMarbles" to a cell of a
// staggered 5 x 5 grid centred on the origin and records the rack places and the places where a
// foul's returned marble may be put.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class HexagonTileGenerator : public Behaviour {
  public:
    /// Grid spacing across (x) and along (y) the board, world units.
    float tileXoffset = 0.115f;
    float tileYoffset = 0.1f;
    /// The container's children, in child order.
    std::vector<Ref<GameObject>> marbles;
    /// The rack place each marble was given, in the order of `marbles`.
    std::vector<Vec3> marblePos;
    /// The three empty cells followed by every rack place (21 with 18 marbles).
    std::vector<Vec3> marblesPocketedPos;
    /// Next marble to place; next empty cell to record.
    int nextMarble = 0;
    int nextEmptyCell = 0;

    void start() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
