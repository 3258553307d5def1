// In the shipped match on a software-drawn screen (as a window without a GPU draws), pictures
// shown from their scaled copies keep no full-size texture beside them.

#include <gtest/gtest.h>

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
    // The figures go to the test's record, not the terminal: a passing run is quiet.
    RecordProperty("full_size_texture_kb_at_start", int(atStart / 1024));
    RecordProperty("full_size_texture_kb_after_6s", int(later / 1024));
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
