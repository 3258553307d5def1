// The game's binary answers the renderer probe at once instead of starting a game, so a window
// finds out about the GPU without loading GL itself.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/render/renderer_probe.h"

namespace ts {
namespace {

TEST(WindowRenderer, TheGameAnswersTheProbeOnAMachineWithNoGl) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // SDL's dummy video: a window, no GL
    const auto found = probeAcceleratedRenderer(TS_BINARY);
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(found->hardware);
    EXPECT_FALSE(keepAccelerated(RendererPreference::Cheapest, *found));
}

}  // namespace
}  // namespace ts
