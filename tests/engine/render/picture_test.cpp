// Pictures from the build's resources and PNG bytes; a missing picture draws nothing.

#include "platform/resources.h"
#include "render_test_fixture.h"

namespace ts {
namespace {

// Checks that pictures load by name, that a missing one is harmless to the renderers using it, and
// that PNG encoding and decoding agree. The loading tests go through Resources and, for the
// missing picture, on to a drawn frame. The PNG tests work on images in memory, and expect an
// empty result for input that cannot be used.
class PictureTest : public RenderFixture {};

TEST_F(PictureTest, AMissingPictureIsNullAndItsRendererDrawsNothing) {
    std::shared_ptr<Picture> missing = Resources::load<Picture>("Pictures/NoSuchPicture");
    EXPECT_EQ(missing, nullptr);
    SpriteRenderer& r = sprite({0, 0, 0}, {1, 1}, {1, 0, 0, 1});
    r.sprite = missing;
    EXPECT_EQ(r.spriteName(), "");
    MeshRenderer& disc = mesh({0.3f, 0.3f, 0}, 0.2f, {1, 1, 1, 1});
    disc.material().mainTexture = missing;  // falls back to the engine's own disc
    const Image shot = frame();
    EXPECT_EQ(pixelAt(shot, 90, 160), (Rgb{0, 0, 255}));
    // The disc's centre is 0.3 x 160 = 48 pixels right of and above the screen's centre.
    EXPECT_EQ(pixelAt(shot, 90 + 48, 160 - 48), (Rgb{255, 255, 255}));
}

TEST_F(PictureTest, APictureOfTheBuildLoadsOnceWithItsNameAndSize) {
    auto board = Resources::load<Picture>("Pictures/Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->name(), "Pictures/Board");
    EXPECT_GT(board->width(), 0);
    // Loaded pictures are held with four bytes per pixel.
    EXPECT_EQ(board->image().bytes.size(), std::size_t(board->width()) * board->height() * 4);
    // Comparing the pointers shows that the second load returned the same object, not an equal
    // copy.
    EXPECT_EQ(Resources::load<Picture>("Pictures/Board"), board);
}

TEST(PngTest, EncodedPixelsDecodeToTheSameColours) {
    Image rgb{3, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
    const Image back = decodePng(encodePng(rgb));
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    // Going through pixelAt compares the colours only, so the decoded image may have another
    // channel count than the three encoded here.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(back, x, y), pixelAt(rgb, x, y));
}

TEST(PngTest, BadInputGivesEmptyResults) {
    EXPECT_TRUE(encodePng(Image{}).empty());
    EXPECT_TRUE(encodePng(Image{4, 4, 3, std::vector<std::uint8_t>(5)}).empty());  // too few bytes
    // libpng says on the terminal what it refused; the run's output stays the test's own.
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(decodePng({1, 2, 3, 4}).empty());
    EXPECT_TRUE(decodePng({}).empty());
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace ts
