// A headless frame: what lands at which pixel, in which order, and what the capture holds.

#include <filesystem>
#include <fstream>

#include "engine/device/device_services.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "render_test_fixture.h"

namespace ts {
namespace {

// Renders small scenes without a window and checks the pixels, the draw order and the ways of
// getting a frame out. Objects come from the fixture's sprite() and mesh() helpers, and a frame is
// produced either by a full engine step or directly by frame(). The step is used where the loop
// itself matters, as for Screen::capture(), the saved file and routines that wait for the end of a
// frame. Blue is the camera's background, so a blue pixel means that nothing was drawn there.
const Rgb kBlue{0, 0, 255};

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RenderSystemTest : public RenderFixture {};

TEST_F(RenderSystemTest, ScreenshotIsAnRgbPngOfTheScreenSizeWithTheSceneColours) {
    // At 160 pixels a unit, -0.25 moves 40 left of 90 and 0.5 moves 80 up from 160.
    mesh({-0.25f, 0.5f, 0}, 0.2f, {1, 0, 0, 1}, MeshShape::Quad);  // centred on pixel (50, 80)
    sprite({0.25f, -0.5f, 0}, {0.2f, 0.2f}, {0, 1, 0, 1});         // centred on pixel (130, 240)
    engine.step();

    const auto path = std::filesystem::temp_directory_path() / "ts_render_test_shot.png";
    ASSERT_TRUE(render.saveScreenshot(path.string()));
    const std::vector<std::uint8_t> png = readFile(path);
    // The file is removed before the checks that follow, so a failed assertion does not leave it
    // behind.
    std::filesystem::remove(path);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 in all. The fixed
    // offsets read below all fall within them.
    ASSERT_GT(png.size(), 33u);
    // PNG stores its numbers with the highest byte first; the header's width is at byte 16 and its
    // height at byte 20.
    auto be32 = [&](std::size_t at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 2);  // colour type 2: RGB, no alpha

    const Image shot = decodePng(png);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_EQ(pixelAt(shot, 50, 80), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelAt(shot, 130, 240), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixelAt(shot, 90, 160), kBlue);
    EXPECT_EQ(pixelAt(shot, 50 + 20, 80),
              kBlue);  // just past the quad's right edge (16 px half-size)
    EXPECT_EQ(pixelAt(shot, 0, 0), kBlue);
}

TEST_F(RenderSystemTest, ScreenCaptureIsTheLastFrameAsRgbAndEmptyBeforeAnyFrame) {
    // This has to run before the first step, while no frame exists yet.
    EXPECT_TRUE(Screen::capture().empty());
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    sprite({0, 0, 0}, {0.5f, 0.5f}, {1, 1, 0, 1});
    engine.step();
    const Image shot = Screen::capture();
    EXPECT_EQ(shot.channels, 3);
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_EQ(shot.height, kHeight);
    EXPECT_EQ(shot.bytes.size(), std::size_t(kWidth) * kHeight * 3);
    EXPECT_EQ(pixelAt(shot, 90, 160), (Rgb{255, 255, 0}));
}

TEST_F(RenderSystemTest, SortingOrderBeatsDepthAndNearerWinsWithinAnOrder) {
    struct Case {
        const char* what;
        float redZ, greenZ;
        int redOrder, greenOrder;
        Rgb expected;
    };
    // The camera looks from z = -10, so the smaller z is the nearer. Red is created first in each
    // case, and the first two cases show that depth decides the winner, not creation order.
    const Case cases[] = {
        {"nearer on top", 0.0f, 1.0f, 0, 0, {255, 0, 0}},
        {"nearer on top, other way", 1.0f, 0.0f, 0, 0, {0, 255, 0}},
        {"order beats depth", 1.0f, 0.0f, 1, 0, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer& red = sprite({0, 0, c.redZ}, {0.5f, 0.5f}, {1, 0, 0, 1}, c.redOrder);
        SpriteRenderer& green = sprite({0, 0, c.greenZ}, {0.5f, 0.5f}, {0, 1, 0, 1}, c.greenOrder);
        EXPECT_EQ(pixelAt(frame(), 90, 160), c.expected);
        destroy(&red.gameObject());
        destroy(&green.gameObject());
        // The step lets the destroyed pair leave the scene before the next case adds its own.
        engine.step();
    }
}

TEST_F(RenderSystemTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    SpriteRenderer& r = sprite({0, 0, 0}, {0.5f, 0.5f}, {1, 0, 0, 1});
    r.setEnabled(false);
    EXPECT_EQ(pixelAt(frame(), 90, 160), kBlue);
    r.setEnabled(true);
    // The renderer is enabled again first, so only the inactive object can be hiding it now.
    r.gameObject().setActive(false);
    EXPECT_EQ(pixelAt(frame(), 90, 160), kBlue);
    r.gameObject().setActive(true);
    EXPECT_EQ(pixelAt(frame(), 90, 160), (Rgb{255, 0, 0}));
}

TEST_F(RenderSystemTest, OverlaysDrawOverTheWorldInTheOrderAdded) {
    sprite({0, 0, 0}, {1, 1}, {1, 0, 0, 1});
    render.addOverlay([](Painter& p) { p.fillRect({80, 150, 20, 20}, {0, 1, 0, 1}); });
    const int second = render.addOverlay([](Painter& p) {
        p.fillRect({90, 160, 20, 20}, {1, 1, 1, 1});
    });
    // The two overlays overlap from (90, 160) to (100, 170). The point (85, 155) lies in the first
    // alone, while (95, 165) lies in both and shows which was drawn last.
    Image shot = frame();
    EXPECT_EQ(pixelAt(shot, 85, 155), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixelAt(shot, 95, 165), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 60, 130), (Rgb{255, 0, 0}));
    render.removeOverlay(second);
    // With the second overlay gone the first shows through, so removing one id leaves the other
    // overlay in place.
    EXPECT_EQ(pixelAt(frame(), 95, 165), (Rgb{0, 255, 0}));
}

TEST_F(RenderSystemTest, NoCameraClearsToBlackAndStillDrawsOverlays) {
    sprite({0, 0, 0}, {1, 1}, {1, 0, 0, 1});
    camera.setEnabled(false);
    render.addOverlay([](Painter& p) { p.fillRect({0, 0, 10, 10}, {1, 1, 1, 1}); });
    const Image shot = frame();
    // The sprite would cover this pixel if a camera were drawing. Black instead of blue also shows
    // that the background colour comes from the camera.
    EXPECT_EQ(pixelAt(shot, 90, 160), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(shot, 5, 5), (Rgb{255, 255, 255}));
}

TEST_F(RenderSystemTest, VibrationShakesOnlyInAWindowHeadlessItIsCounted) {
    sprite({0, 0, 0}, {0.2f, 0.2f}, {1, 0, 0, 1});
    const Image before = frame();
    Device::vibrate();
    EXPECT_EQ(render.shakeCount(), 1);
    // Comparing all the bytes would reveal a shift of even one pixel.
    EXPECT_EQ(frame().bytes, before.bytes);
}

// A routine that waits for the end of the frame sees that frame's picture (a screenshot share).
struct EndOfFrameCapture : Behaviour {
    Image shot;
    Routine grab() {
        // The routine is suspended here until the frame has been drawn; capturing without the wait
        // would return the previous picture.
        co_await WaitForEndOfFrame{};
        shot = Screen::capture();
    }
};

TEST_F(RenderSystemTest, EndOfFrameRoutineCapturesTheFrameJustDrawn) {
    SpriteRenderer& r = sprite({0, 0, 0}, {0.5f, 0.5f}, {1, 0, 0, 1});
    engine.step();
    auto& grabber = GameObject::create("grabber").addComponent<EndOfFrameCapture>();
    // A red frame has already been drawn, so a capture taken too early would come out red and fail
    // the test.
    r.color = {0, 1, 0, 1};
    grabber.startRoutine(grabber.grab());
    engine.step();
    // Reading a pixel of an empty image would index past its bytes, so the test stops here if the
    // routine did not finish.
    ASSERT_FALSE(grabber.shot.empty());
    EXPECT_EQ(pixelAt(grabber.shot, 90, 160), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace ts
