// A frame whose game time is held (the board waits for the other machine, or an ad covers it)
// leaves the board as it was: two machines that held different frames reach the same board.
// The holds come while no finger touches the screen: a finger's pull does follow the frames
// drawn, but online only the release it ends in travels, and both machines fire that one.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/finger_player.h"
#include "engine/replay/world_hash.h"
#include "platform/input.h"
#include "tests/scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

struct TimeHolder : EngineSystem {
    bool on = false;
    bool holdsGameTime() const override { return on; }
};

class HeldFrameTest : public BuiltSceneTest {
  protected:
    ~HeldFrameTest() override { engine.removeSystem(holder); }

    /// The bodies' hash every 100 played frames of a match both of whose sides a finger plays,
    /// with `held` frames held before each played frame of which `holdAt` says so.
    std::vector<std::uint64_t> play(int frames, const std::function<bool(int)>& holdAt, int held) {
        Random::seed(kSeed);
        loadMatch();
        FingerPlayer side1(input, 1, 3), side2(input, 2, 4);
        side1.thinkFor(20);
        side2.thinkFor(20);
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < frames; ++i) {
            if (holdAt(i) && !Input::pointerHeld() && !Input::pointerReleased()) {
                holder.on = true;
                for (int h = 0; h < held; ++h) engine.step(0.02);
                holder.on = false;
            }
            side1.beforeFrame();
            side2.beforeFrame();
            engine.step(0.02);
            if (i % 100 == 99) hashes.push_back(bodiesStateHash());
        }
        return hashes;
    }

    TimeHolder holder;
};

TEST_F(HeldFrameTest, HeldFramesAnywhereLeaveTheBoardAsItWas) {
    engine.addSystem(holder);
    const auto never = [](int) { return false; };
    const std::vector<std::uint64_t> straight = play(1500, never, 0);
    EXPECT_EQ(play(1500, never, 0), straight) << "a second load plays another match";
    struct Case {
        const char* name;
        std::function<bool(int)> holdAt;
        int held;
    };
    const std::vector<Case> cases = {
        {"one held frame now and then", [](int i) { return i % 7 == 3; }, 1},
        {"long waits", [](int i) { return i % 97 == 11; }, 40},
        {"a held frame before every one", [](int) { return true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(1500, c.holdAt, c.held), straight);
    }
}

}  // namespace
}  // namespace ts::test
