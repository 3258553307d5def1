// The UI drawn by the real software renderer: fills, tints, the pressed button, the order.

#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/render/render_test_fixture.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"

namespace ts {
namespace {

// 180 x 320 pixels for a 1080 x 1920 canvas: six canvas units a pixel.
class UiRenderTest : public RenderFixture {
  protected:
    // `ui` and `inject` are built from `input`, so it has to be declared before them; it is also
    // destroyed after them.
    InputSystem input;
    UiSystem ui{&input};
    InputInjector inject{input};
    GameObject& canvas = GameObject::create("Canvas");

    UiRenderTest() {
        engine.addSystem(input);
        engine.addSystem(ui);
        ui.drawOn(render);
        canvas.addComponent<Canvas>();
    }
    ~UiRenderTest() override {
        // The engine belongs to the base fixture and outlives these members, so both systems are
        // taken out before they are destroyed, in the reverse of the order they were added.
        engine.removeSystem(ui);
        engine.removeSystem(input);
    }
    UiImage& image(Vec2 topLeft, Vec2 size, Color color, GameObject* parent = nullptr) {
        GameObject& o = GameObject::create("image", parent ? parent : &canvas);
        // With the anchor at (0, 0), `topLeft` is the image's corner counted from its parent's
        // corner, in canvas units.
        o.addComponent<RectTransform>().place({0, 0}, size, topLeft);
        UiImage& i = o.addComponent<UiImage>();
        i.color = color;
        return i;
    }
    // Reads what the last step drew, so a changed property shows only after another engine.step().
    // Coordinates are pixels, not canvas units.
    Rgb at(int x, int y) { return pixelAt(render.captureScreen(), x, y); }
};

TEST_F(UiRenderTest, HorizontalFillShowsOnlyItsShare) {
    // The bar is 180 x 100 pixels, so half of it ends at x 90: the sample at 20 lies inside and
    // the one at 160 outside.
    UiImage& bar = image({0, 0}, {1080, 600}, {1, 0, 0, 1});
    bar.fillMethod = UiImage::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    engine.step();
    EXPECT_EQ(at(20, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(160, 50), (Rgb{0, 0, 255})) << "the right half shows the background";
    bar.fillAmount = 1;
    engine.step();
    EXPECT_EQ(at(160, 50), (Rgb{255, 0, 0}));
}

TEST_F(UiRenderTest, RadialFillSweepsClockwiseFromTheTop) {
    UiImage& ring = image({240, 660}, {600, 600}, {0, 1, 0, 1});  // pixels 40..140, 110..210
    ring.fillMethod = UiImage::FillMethod::Radial360;
    // The centre is pixel (90, 160), and each sample lies 25 pixels from it both ways, in the
    // middle of a quarter. A sweep that began elsewhere or ran the other way would fill another
    // one.
    ring.fillAmount = 0.25f;
    engine.step();
    EXPECT_EQ(at(115, 135), (Rgb{0, 255, 0})) << "top-right quarter is filled";
    EXPECT_EQ(at(65, 135), (Rgb{0, 0, 255})) << "top-left quarter is empty";
    EXPECT_EQ(at(115, 185), (Rgb{0, 0, 255})) << "bottom-right quarter is empty";
}

TEST_F(UiRenderTest, PicturesAreTintedAndLaterObjectsCoverEarlierOnes) {
    UiImage& pic = image({0, 0}, {600, 600}, {1, 1, 0, 1});
    pic.sprite = solidSprite(4, 4);             // white picture, yellow tint
    // It covers pixels 50 to 150 across and the picture 0 to 100, so x 20 shows only the picture
    // and x 80 lies where both overlap.
    image({300, 0}, {600, 600}, {1, 0, 1, 1});  // drawn later, over the right half
    engine.step();
    EXPECT_EQ(at(20, 50), (Rgb{255, 255, 0}));
    EXPECT_EQ(at(80, 50), (Rgb{255, 0, 255}));
    pic.gameObject().setActive(false);
    engine.step();
    EXPECT_EQ(at(20, 50), (Rgb{0, 0, 255})) << "inactive objects are not drawn";
}

TEST_F(UiRenderTest, AButtonShowsItsEdgeAndSinksWhenPressed) {
    UiImage& face =
        image({300, 900}, {480, 120}, Color::rgb(60, 160, 90));  // pixels 50..130, 150..170
    face.gameObject().addComponent<Button>();
    engine.step();
    // The face ends at row 170, so row 151 is just inside it and row 171 falls in the strip of
    // edge below.
    const Rgb body = at(90, 151), edge = at(90, 171);
    EXPECT_EQ(body, (Rgb{60, 160, 90}));
    EXPECT_LT(edge.sum(), body.sum()) << "a darker strip under the face";
    // The background has no green at all, so a value above 50 must come from the darkened face
    // colour.
    EXPECT_GT(edge.g, 50) << "the face's colour, darker, not the blue background";

    // Given directly in pixels, the centre of the face; no conversion from canvas units is needed.
    inject.pointerDown({90, 160});
    engine.step();
    EXPECT_EQ(at(90, 171), body) << "the pressed face covers its edge";
    // The face moved down as a whole and did not grow, so its first row is bare and shows the
    // background.
    EXPECT_EQ(at(90, 150), (Rgb{0, 0, 255})) << "and leaves its top row";
}

}  // namespace
}  // namespace ts
