// A match that is never drawn (simulate, headless autoplay) decodes no picture: pictures are
// read for their size when the scene is built and decoded when first drawn.

#include <gtest/gtest.h>

#include <filesystem>

#include "assets/scenes/vs_computer_scene.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/image_io.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace ts::test {
namespace {

TEST(UndrawnMatchTest, AMatchThatIsNeverDrawnDecodesNoPictureUntilOneIsAskedFor) {
    // Forgets what earlier tests loaded and decoded.
    Resources::releaseUnusedAssets();
    keepDecodedPictures(false);
    keepDecodedPictures(true);
    installStore(nullptr);
    {
        Engine engine;
        PhysicsSystem physics;
        InputSystem input;
        UiSystem ui;
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&physics, &input, &ui})
            engine.addSystem(*s);
        registerVsComputerScene(2);
        SceneManager::loadScene("VsComputer");
        engine.runSeconds(3);

        const auto pictures = Resources::directory() / "Pictures";
        int seen = 0;
        for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
            if (entry.path().extension() != ".png") continue;
            ++seen;
            EXPECT_FALSE(decodedPictureKept(entry.path())) << entry.path();
        }
        EXPECT_GT(seen, 0);

        // Still whole when asked for: the size from the file's header, then its pixels.
        auto board = Resources::load<Sprite>("Pictures/Board");
        ASSERT_NE(board, nullptr);
        ASSERT_GT(board->width(), 0);
        EXPECT_EQ(board->image().bytes.size(), std::size_t(board->width()) * board->height() * 4);
        EXPECT_TRUE(decodedPictureKept(pictures / "Board.png"));
        engine.clearWorld();
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &input, &physics})
            engine.removeSystem(*s);
    }
    installStore(nullptr);
}

}  // namespace
}  // namespace ts::test
