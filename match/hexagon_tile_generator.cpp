/*
 * Lays the marbles out on a 5 x 5 grid, column by column, and collects the places a returned
 * marble may take. Three cells are left out altogether and three are recorded as empty, so 19
 * remain for marbles; the two counters carry the next index through the loop.
 */
#include "match/hexagon_tile_generator.h"

#include "base/tags.h"
#include "platform/member_table.h"

namespace ts {
namespace {

bool isSkipped(int c, int r) {
    return (c == -2 && r == -2) || (c == 2 && r == 2) || (c == 2 && r == -1);
}
bool isEmpty(int c, int r) {
    return (c == -2 && r == 2) || (c == 0 && r == 0) || (c == 2 && r == -2);
}

}  // namespace

void HexagonTileGenerator::start() {
    GameObject* container = GameObject::findWithTag(tags::allMarbles);
    int n = container ? container->childCount() : 0;
    marbles.clear();
    for (int k = 0; k < n; ++k) marbles.push_back(container->child(k));
    marblePos.assign(std::size_t(n), Vec3{});
    // One entry for each cell isEmpty accepts; the loop writes by index, so a fourth such cell
    // would need more room here.
    std::vector<Vec3> emptyPlaces(3);

    for (int c = -2; c <= 2; ++c) {
        for (int r = -2; r <= 2; ++r) {
            if (isSkipped(c, r)) continue;
            if (isEmpty(c, r)) {
                // An empty cell takes the depth of the marble with the same number.
                float z = nextEmptyCell < n && marbles[std::size_t(nextEmptyCell)]
                              ? marbles[std::size_t(nextEmptyCell)]->transform().position().z
                              : 0;
                emptyPlaces[std::size_t(nextEmptyCell)] = {tileXoffset * float(c),
                                                           tileYoffset * float(r), z};
                ++nextEmptyCell;
                continue;
            }
            // With 18 marbles the last open cell in loop order, c = 2 and r = 1, is left without
            // one.
            if (nextMarble >= n) continue;
            Transform& t = marbles[std::size_t(nextMarble)]->transform();
            // In C++ -1 % 2 is -1, so comparing with 0 catches negative odd rows too. With the
            // default spacing, cell c = 1, r = -1 lands at x = 0.115 + 0.0575 = 0.1725, y = -0.1.
            float shift = (r % 2 != 0) ? tileXoffset * 0.5f : 0.0f;
            Vec3 place{tileXoffset * float(c) + shift, tileYoffset * float(r), t.position().z};
            t.setPosition(place);
            marblePos[std::size_t(nextMarble)] = place;
            ++nextMarble;
        }
    }
    marblesPocketedPos = emptyPlaces;
    marblesPocketedPos.insert(marblesPocketedPos.end(), marblePos.begin(), marblePos.end());
}

void HexagonTileGenerator::inspect(Inspector& in) {
    static const MemberTable<HexagonTileGenerator> members{
        {"tileXoffset", &HexagonTileGenerator::tileXoffset},
        {"tileYoffset", &HexagonTileGenerator::tileYoffset},
        {"marbles", &HexagonTileGenerator::marbles},
        {"marblePos", &HexagonTileGenerator::marblePos},
        {"marblesPocketedPos", &HexagonTileGenerator::marblesPocketedPos},
        {"i", &HexagonTileGenerator::nextMarble},
        {"j", &HexagonTileGenerator::nextEmptyCell},
    };
    members.list(*this, in);
}

}  // namespace ts
