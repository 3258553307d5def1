// In the shipped match on a software-drawn screen (as a window without a GPU draws), pictures
// shown from their scaled copies keep no full-size texture beside them.

#include <gtest/gtest.h>

#include <cstdio>

#include "app/runtime.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_cache.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {
namespace {

TEST(DrawnTextures, AMatchKeepsOnlyTheFullSizeTexturesItDrawsFrom) {
    RuntimeOptions o;
    o.memoryStore = true;
    o.offline = true;
    Runtime runtime(o);
    ASSERT_TRUE(runtime.startScene("VsComputer"));
    RenderSystem& render = *RenderSystem::current();
    const auto board = Resources::load<Sprite>("Pictures/Board");
    ASSERT_TRUE(board);
    runtime.engine().runFrames(2);
    const std::size_t atStart = render.textures().textureBytes();
    EXPECT_TRUE(render.textures().holds(*board));  // its first frame is drawn from it
    runtime.engine().runSeconds(6);
    const std::size_t later = render.textures().textureBytes();
    std::printf("full-size textures: %zu KB at the start, %zu KB after 6 s\n", atStart / 1024,
                later / 1024);
    EXPECT_FALSE(render.textures().holds(*board));
    EXPECT_LT(later, atStart / 4);
    // What is shown is what drawing everything again shows.
    const Image built = render.captureScreen();
    render.redrawAll();
    render.drawFrame();
    EXPECT_EQ(render.captureScreen().bytes, built.bytes);
    EXPECT_FALSE(render.textures().holds(*board));
}

}  // namespace
}  // namespace ts
