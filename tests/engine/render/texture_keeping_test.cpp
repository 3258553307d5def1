// On the software renderer a picture is drawn from copies scaled to the sizes it is shown at:
// its full-size texture is kept only while something draws from it, and a copy stays while its
// picture stays on screen, even where nothing is drawn again.

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "render_test_fixture.h"

namespace ts {
namespace {

// Every pixel different, so no copy of it is a plain fill.
std::shared_ptr<Sprite> gradient() {
    Image image{16, 16, 4, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.bytes.insert(image.bytes.end(),
                               {std::uint8_t(x * 16), std::uint8_t(y * 16), 128, 255});
    return Sprite::fromImage("test/gradient", std::move(image));
}

class TextureKeepingTest : public RenderFixture {
  protected:
    static constexpr int kLongWhile = 300;  // frames, past every keeping time

    SpriteRenderer& picture(Vec3 at) {
        SpriteRenderer& r = sprite(at, {0.3f, 0.3f}, Color::white());
        r.sprite = gradient();
        return r;
    }
    bool holdsFullSize(const SpriteRenderer& r) const { return render.textures().holds(*r.sprite); }
};

TEST_F(TextureKeepingTest, AStillPictureKeepsItsCopyAndLetsItsFullSizeTextureGo) {
    SpriteRenderer& still = picture({-0.3f, 0.6f, 0});
    SpriteRenderer& mover = sprite({0.3f, -0.6f, 0}, {0.2f, 0.2f}, {1, 0, 0, 1});
    engine.runFrames(2);  // drawn once from the full-size picture, then from its copy
    const Image shown = render.captureScreen();
    for (int i = 0; i < kLongWhile; ++i) {
        // Something else on screen moves all the while, far from the still picture.
        mover.transform().setPosition({i % 2 ? 0.3f : 0.35f, -0.6f, 0});
        engine.step();
    }
    EXPECT_FALSE(holdsFullSize(still));
    // Drawn again, it comes from the copy it kept: no full-size texture is uploaded again.
    mover.transform().setPosition({0.3f, -0.6f, 0});
    render.redrawAll();
    engine.step();
    EXPECT_FALSE(holdsFullSize(still));
    EXPECT_EQ(render.captureScreen().bytes, shown.bytes);
}

TEST_F(TextureKeepingTest, APictureDrawnFromItsFullSizeTextureKeepsIt) {
    SpriteRenderer& tinted = picture({0, 0, 0});
    for (int i = 0; i < kLongWhile; ++i) {
        // A new tint every frame: never worth a copy, drawn from the full-size texture.
        tinted.color = {float(i % 256) / 255, 1, 1, 1};
        engine.step();
    }
    EXPECT_TRUE(holdsFullSize(tinted));
}

TEST_F(TextureKeepingTest, APictureGoneFromTheScreenLosesItsCopiesInTime) {
    SpriteRenderer& shown = picture({-0.3f, 0.6f, 0});
    SpriteRenderer& mover = sprite({0.3f, -0.6f, 0}, {0.2f, 0.2f}, {1, 0, 0, 1});
    engine.runFrames(2);
    const std::size_t withIt = render.textures().scaledCount();
    shown.gameObject().setActive(false);
    for (int i = 0; i < kLongWhile; ++i) {
        mover.transform().setPosition({i % 2 ? 0.3f : 0.35f, -0.6f, 0});
        engine.step();
    }
    EXPECT_LT(render.textures().scaledCount(), withIt);
    EXPECT_FALSE(holdsFullSize(shown));
}

}  // namespace
}  // namespace ts
