// The rack layout: every marble placed on its staggered cell, depths kept, and the 21 places a
// foul's marble may be returned to.

#include "match/hexagon_tile_generator.h"

#include <gtest/gtest.h>

#include "assets/scenes/match_geometry.h"
#include "engine/core/engine.h"

namespace ts {
namespace {

namespace g = match_geometry;

// Checks a marble layout against tables written by hand. Each test calls build, which fills the
// tagged container, adds the generator with these two spacings and runs one frame, in which the
// layout is done. The results are then read from the marbles' positions and from the generator's
// own lists.
constexpr float tx = 0.115f, ty = 0.1f;

class RackTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the engine exists before the container
    // object is created.
    Engine engine;
    GameObject& container = GameObject::create("AllMarble");
    HexagonTileGenerator* rack = nullptr;

    void build(int marbles) {
        container.setTag("AllMarbles");
        for (int k = 0; k < marbles; ++k) {
            GameObject& m = GameObject::create("Marble" + std::to_string(k), &container);
            // All marbles start at (9, 9), far from any cell, so one left unplaced would show.
            // Each gets its own depth, 0.001 apart, to tell whether the depths survive the layout.
            m.transform().setPosition({9, 9, g::holderDepth - 0.001f * float(k)});
        }
        rack = &GameObject::create("Board").addComponent<HexagonTileGenerator>();
        rack->tileXoffset = tx;
        rack->tileYoffset = ty;
        engine.runFrames(1);
    }
};

// Rack places in visiting order, in units of the spacings.
const float expectedCells[19][2] = {{-1.5f, -1}, {-2, 0},    {-1.5f, 1}, {-1, -2},   {-0.5f, -1},
                                    {-1, 0},     {-0.5f, 1}, {-1, 2},    {0, -2},    {0.5f, -1},
                                    {0.5f, 1},   {0, 2},     {1, -2},    {1.5f, -1}, {1, 0},
                                    {1.5f, 1},   {1, 2},     {2, 0},     {2.5f, 1}};
// Each of these has an even row number. Odd rows are shifted by half a cell, as in the table
// above, where column -2 of row -1 stands at -1.5.
const float expectedEmpty[3][2] = {{-2, 2}, {0, 0}, {2, -2}};

TEST_F(RackTest, EighteenMarblesFillTheStaggeredGridAndLeaveTheLastCellEmpty) {
    build(18);
    ASSERT_EQ(rack->marbles.size(), 18u);
    ASSERT_EQ(rack->marblePos.size(), 18u);
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        Vec3 p = container.child(k)->transform().position();
        EXPECT_FLOAT_EQ(p.x, expectedCells[k][0] * tx);
        EXPECT_FLOAT_EQ(p.y, expectedCells[k][1] * ty);
        EXPECT_FLOAT_EQ(p.z, g::holderDepth - 0.001f * float(k));  // own depth kept
        EXPECT_EQ(rack->marblePos[std::size_t(k)], p);
        EXPECT_EQ(rack->marbles[std::size_t(k)].get(), container.child(k));
    }
    for (int k = 0; k < 18; ++k)  // cell 18, (2, 1), holds nothing
        EXPECT_FALSE(rack->marblePos[std::size_t(k)].x == 2.5f * tx &&
                     rack->marblePos[std::size_t(k)].y == ty);
    // Both counters end one past the last entry used: 18 marbles placed and 3 empty cells noted.
    EXPECT_EQ(rack->nextMarble, 18);
    EXPECT_EQ(rack->nextEmptyCell, 3);
}

TEST_F(RackTest, ReturnPlacesAreTheThreeEmptyCellsThenTheRack) {
    build(18);
    ASSERT_EQ(rack->marblesPocketedPos.size(), 21u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Vec3 p = rack->marblesPocketedPos[std::size_t(k)];
        EXPECT_FLOAT_EQ(p.x, expectedEmpty[k][0] * tx);  // no half-cell shift
        EXPECT_FLOAT_EQ(p.y, expectedEmpty[k][1] * ty);
        EXPECT_FLOAT_EQ(p.z, g::holderDepth - 0.001f * float(k));  // depth of marble number k
    }
    // The rack places follow the three empty cells, so marble k is found at k + 3.
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(rack->marblesPocketedPos[std::size_t(k + 3)], rack->marblePos[std::size_t(k)]);
}

// One marble still gives 3 + 1 = 4 places, although no marble 1 or 2 exists to lend its depth to
// the later empty cells. Index 2 is the last empty cell, x = 0.23, and index 3 the only marble's
// place, x = -0.1725.
TEST_F(RackTest, FewerThanThreeMarblesStillGiveEmptyCells) {
    build(1);
    ASSERT_EQ(rack->marblesPocketedPos.size(), 4u);
    EXPECT_FLOAT_EQ(rack->marblesPocketedPos[2].x, 2 * tx);
    EXPECT_FLOAT_EQ(rack->marblesPocketedPos[3].x, -1.5f * tx);
}

}  // namespace
}  // namespace ts
