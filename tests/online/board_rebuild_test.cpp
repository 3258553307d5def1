// A resync on the shipped match scene: two boards that parted over a shot are made one again
// from the shooter's bodies, and from there play the next shot to the same bits. The physics
// world is built afresh on both (the bodies' numbers alone, copied into a world that remembers
// its contacts and sleep counts, would part again).

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/online_board.h"
#include "engine/replay/world_hash.h"
#include "match/game_manager.h"
#include "pieces/striker_area.h"
#include "platform/physics.h"
#include "tests/scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

class BoardRebuildTest : public BuiltSceneTest {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02);
    }
    /// Fires `release` for the side to move, as both machines fire an accepted shot.
    void fire(const StrikerRelease& release) {
        gameManager& m = *gameManager::instance;
        ASSERT_EQ(m.phase(), TurnPhase::Placing);
        Ref<GameObject> holder = m.player ? m.striker1 : m.striker2;
        for (Rigidbody* body : Physics::allBodies()) body->wakeUp();
        holder->getComponent<strikerArea>()->fireRelease(release);
    }
    /// Plays the first shot (the marble at `nudged` pushed a hair as it flies, so this board
    /// parts from the other) and lets the board come to rest into the next placement.
    void firstShot(std::optional<int> nudged) {
        Random::seed(kSeed);
        loadMatch();
        frames(40);
        fire({0.1f, Vec3{0.2f, -0.98f, 0}.normalized(), 0.7f, 15});
        if (nudged) {
            Rigidbody* marble = Physics::allBodies()[std::size_t(*nudged)];
            marble->setVelocity(marble->velocity() + Vec3{3e-3f, 0, 0});
        }
        frames(900);
        ASSERT_EQ(gameManager::instance->phase(), TurnPhase::Placing);
    }
    /// The next shot from here; the bodies' hash once it has run a while.
    std::uint64_t secondShot() {
        frames(40);
        fire({-0.2f, Vec3{-0.3f, 0.95f, 0}.normalized(), 0.9f, 20});
        frames(300);
        return bodiesStateHash();
    }
};

TEST_F(BoardRebuildTest, TwoBoardsThatPartedPlayOnAsOneFromTheShootersBodies) {
    // The shooter: sends its board and builds its own world again from it.
    ASSERT_NO_FATAL_FAILURE(firstShot(std::nullopt));
    const std::vector<std::uint8_t> shooters = encodeBoard();
    rebuildBoard();
    const std::uint64_t shooterAfter = secondShot();

    // The other machine: its board parted over the first shot, then takes the shooter's.
    ASSERT_NO_FATAL_FAILURE(firstShot(3));
    ASSERT_NE(encodeBoard(), shooters) << "the nudge left the boards alike: nothing to mend";
    ASSERT_TRUE(applyBoard(shooters));
    EXPECT_EQ(encodeBoard(), shooters);
    EXPECT_EQ(secondShot(), shooterAfter);

    // A board of another shape is refused and changes nothing.
    const std::vector<std::uint8_t> before = encodeBoard();
    EXPECT_FALSE(applyBoard(std::vector<std::uint8_t>(shooters.begin(), shooters.end() - 52)));
    EXPECT_EQ(encodeBoard(), before);
}

}  // namespace
}  // namespace ts::test
