// Mesh renderers honour their material's "_Color" and "_Metallic"; materials are shared until
// a renderer asks for its own.

#include "render_test_fixture.h"

namespace ts {
namespace {

// Draws discs and reads pixels back to see how a material's colour, metallic value and texture
// change the picture, then checks the material's own rules without drawing. In the drawn tests one
// renderer is changed between frames, and the images taken before and after are compared. The
// parameter tests cover the values read when nothing was set, and when a renderer stops sharing
// its material. Asking a renderer for material() is what gives it a private copy, while
// sharedMaterial() only tells which material it holds now.
class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, AGreyedDiscIsDarkerThanAFullOneAtTheSamePixel) {
    MeshRenderer& disc = mesh({0, 0, 0}, 0.5f, {1, 1, 1, 1});
    const Rgb full = pixelAt(frame(), 90, 160);
    disc.material().setColor("_Color", {0.3f, 0.3f, 0.3f, 1});
    const Rgb greyed = pixelAt(frame(), 90, 160);
    EXPECT_EQ(full, (Rgb{255, 255, 255}));
    EXPECT_NEAR(greyed.r, 77, 2);  // 0.3 of white
    // At about 77 per channel the grey sums to 231, and three times that is 693, still under
    // white's 765.
    EXPECT_LT(greyed.sum() * 3, full.sum());
}

TEST_F(MaterialTest, MetallicBrightensTheHighlightTowardTheTopLeft) {
    MeshRenderer& disc =
        mesh({0, 0, 0}, 0.5f, {0.5f, 0.2f, 0.2f, 1});  // 80 px across, centre (90, 160)
    // Both points are about 23 pixels from the centre, well inside the radius of 40, so they
    // sample the disc's face and not its edge.
    const Vec2 spot{90 - 16, 160 - 16};
    const Vec2 opposite{90 + 16, 160 + 16};
    disc.material().setFloat("_Metallic", 0);
    const Image dull = frame();
    disc.material().setFloat("_Metallic", 1);
    const Image shiny = frame();
    // The sums add three channels, so a margin of 150 means about 50 more per channel.
    EXPECT_GT(pixelAt(shiny, int(spot.x), int(spot.y)).sum(),
              pixelAt(dull, int(spot.x), int(spot.y)).sum() + 150);
    // The highlight is local: the mirrored point must match exactly, which rules out a general
    // brightening of the disc.
    EXPECT_EQ(pixelAt(shiny, int(opposite.x), int(opposite.y)),
              pixelAt(dull, int(opposite.x), int(opposite.y)));
}

TEST_F(MaterialTest, AShadedDiscCastsASoftShadowDownAndRight) {
    mesh({0, 0, 0}, 0.5f, {1, 1, 1, 1});
    const Image shot = frame();
    // Just outside the disc's edge (radius 40): darker below-right, untouched above-left.
    const Rgb belowRight = pixelAt(shot, 90 + 30, 160 + 32);
    // Both samples are about 44 pixels from the centre, so only the direction of the shadow can
    // make them differ.
    const Rgb aboveLeft = pixelAt(shot, 90 - 31, 160 - 31);
    EXPECT_EQ(aboveLeft, (Rgb{0, 0, 255}));
    EXPECT_LT(belowRight.b, 220);
}

TEST_F(MaterialTest, TheDiscPictureIsTintedByColour) {
    MeshRenderer& disc = mesh({0, 0, 0}, 0.5f, {1, 0.5f, 0, 1});
    disc.material().mainTexture = solidSprite(8, 8, {200, 200, 100});
    // The texture is multiplied by the colour per channel: 200 x 1, 200 x 0.5 and 100 x 0.
    EXPECT_EQ(pixelAt(frame(), 90, 160), (Rgb{200, 100, 0}));
}

TEST(MaterialParamsTest, UnsetParametersReadWhiteAndZero) {
    Material m("marble");
    EXPECT_EQ(m.getColor("_Color"), Color::white());
    EXPECT_EQ(m.getFloat("_Metallic"), 0);
    // Reading a default does not set it, so hasColor still tells an unset colour from one set to
    // white.
    EXPECT_FALSE(m.hasColor("_Color"));
    m.setColor("_Color", {0.3f, 0.3f, 0.3f, 1});
    m.setFloat("_Metallic", 0.8f);
    EXPECT_EQ(m.getColor("_Color"), (Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(m.getFloat("_Metallic"), 0.8f);
    EXPECT_TRUE(m.hasFloat("_Metallic"));
}

TEST(MaterialParamsTest, OwnMaterialIsCopiedFromTheSharedOneAndSwappingSharesAgain) {
    auto shared = std::make_shared<Material>("skin");
    shared->setColor("_Color", {1, 0, 0, 1});
    MeshRenderer a(shared), b(shared);
    // This first call to material() detaches a from the shared material before the colour is
    // written, so b, which holds the same pointer, stays red.
    a.material().setColor("_Color", {0.3f, 0.3f, 0.3f, 1});
    EXPECT_EQ(shared->getColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_NE(a.sharedMaterial(), shared);

    // A copy (a template instance) gets its own copy of an owned material.
    MeshRenderer copy(a);
    copy.material().setColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(a.sharedMaterial()->getColor("_Color"), (Color{0.3f, 0.3f, 0.3f, 1}));

    auto skin = std::make_shared<Material>("skin 3");
    a.setMaterial(skin);
    EXPECT_EQ(a.sharedMaterial(), skin);
    // After setMaterial the renderer shares again, so this write must go to a fresh copy and leave
    // the skin's value at 0.
    a.material().setFloat("_Metallic", 1);
    EXPECT_EQ(skin->getFloat("_Metallic"), 0);
}

}  // namespace
}  // namespace ts
