// The painter's shapes, fills, slices, clips and text, read back from headless frames.

#include <functional>

#include "render_test_fixture.h"

namespace ts {
namespace {

// Draws single shapes, pictures and texts through a Painter and checks chosen pixels of the
// resulting frame. Each test passes its drawing to paint(), which runs it as a temporary overlay
// over an otherwise empty scene and returns the image. Pixels left pure blue were not touched, so
// blue serves as the proof that something was not drawn. Most shapes use one 100 x 100 box
// covering x 40 to 139 and y 110 to 209, and the sample points are worked out from it.
const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};
const Color kRedColor{1, 0, 0, 1};
const PixelRect kBox{40, 110, 100, 100};  // centred on the screen's centre (90, 160)

class PainterTest : public RenderFixture {
  protected:
    /// One frame with only `draw` in it (over the blue background).
    Image paint(const std::function<void(Painter&)>& draw) {
        // The overlay is taken away again after the frame, so a test that paints several times in
        // a loop does not pile one drawing on another.
        const int id = render.addOverlay(draw);
        Image shot = frame();
        render.removeOverlay(id);
        return shot;
    }
};

TEST_F(PainterTest, RadialFillSweepsFromTheTopInEitherDirection) {
    struct Case {
        float amount;
        bool clockwise;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // The sample points lie on the box's diagonals, at 45, 135, 225 and 315 degrees clockwise from
    // the top. A clockwise fill of 0.7 sweeps 252 degrees, so it passes the first three and stops
    // short of the top-left one.
    const Case cases[] = {
        {0.25f, true, true, false, false, false}, {0.25f, false, false, false, false, true},
        {0.7f, true, true, true, true, false},    {0.0f, true, false, false, false, false},
        {1.0f, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.amount << (c.clockwise ? " clockwise" : " anticlockwise"));
        const Image shot = paint(
            [&](Painter& p) { p.drawRadialFill(nullptr, kBox, c.amount, kRedColor, c.clockwise); });
        EXPECT_EQ(pixelAt(shot, 125, 125) == kRed, c.topRight);
        EXPECT_EQ(pixelAt(shot, 125, 195) == kRed, c.bottomRight);
        EXPECT_EQ(pixelAt(shot, 55, 195) == kRed, c.bottomLeft);
        EXPECT_EQ(pixelAt(shot, 55, 125) == kRed, c.topLeft);
        // This point is outside the box and must stay blue whatever the amount.
        EXPECT_EQ(pixelAt(shot, 20, 20), kBlue);
    }
}

TEST_F(PainterTest, RadialFillLeavesNoGapWhereItsQuartersMeet) {
    // Off the pixel grid, and swept through every quarter but a sliver of the last.
    const PixelRect box{40.4f, 110.6f, 99.3f, 99.5f};
    // A plain white picture tinted red gives the same red as a plain colour, so both ways of
    // filling can share the expectations below.
    auto ring = solidSprite(16, 16, {255, 255, 255});
    for (const Sprite* picture :
         {static_cast<const Sprite*>(nullptr), static_cast<const Sprite*>(ring.get())}) {
        SCOPED_TRACE(picture ? "a picture" : "a colour");
        const Image shot =
            paint([&](Painter& p) { p.drawRadialFill(picture, box, 0.97f, kRedColor, true); });
        // The first three rays follow the seams between quarters, at 90, 180 and 270 degrees from
        // the top. The box's half-size is about 49.7, so stopping at 47 keeps every sample inside
        // it.
        for (int d = 3; d < 48; ++d) {
            EXPECT_EQ(pixelAt(shot, 90 + d, 160), kRed) << "right of the centre, " << d;
            EXPECT_EQ(pixelAt(shot, 90, 160 + d), kRed) << "below the centre, " << d;
            EXPECT_EQ(pixelAt(shot, 90 - d, 160), kRed) << "left of the centre, " << d;
            // The integer d / 2 makes this ray climb about 27 degrees above the left seam, into
            // the quarter that is only partly swept.
            EXPECT_EQ(pixelAt(shot, 90 - d, 160 - d / 2), kRed) << "the last quarter, " << d;
        }
        // A fill of 0.97 stops at about 349 degrees, and this pixel is only about 2 degrees left
        // of the top, inside the 11 that remain.
        EXPECT_EQ(pixelAt(shot, 88, 113), kBlue);  // the unswept sliver left of the top
    }
}

TEST_F(PainterTest, RadialFillOfAPictureKeepsThePictureTinted) {
    auto ring = solidSprite(16, 16, {255, 255, 255});
    const Image shot = paint([&](Painter& p) {
        // Half a clockwise turn covers the right half of the box, so the two samples differ only
        // in their side. White times green gives pure green.
        p.drawRadialFill(ring.get(), kBox, 0.5f, {0, 1, 0, 1}, true);
    });
    EXPECT_EQ(pixelAt(shot, 125, 160), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixelAt(shot, 55, 160), kBlue);
}

TEST_F(PainterTest, HorizontalFillShowsTheLeftOfThePictureUnsqueezed) {
    // The leading numbers are width, height and channels, followed by the bytes of two RGBA
    // pixels.
    Image halves{2, 1, 4, {255, 0, 0, 255, 0, 255, 0, 255}};  // red left, green right
    auto picture = Sprite::fromImage("test/halves", halves);
    const Image shot =
        paint([&](Painter& p) { p.drawHorizontalFill(picture.get(), kBox, 0.5f, Color::white()); });
    EXPECT_EQ(pixelAt(shot, 45, 160), kRed);
    // The fill ends at x = 90. Had the whole picture been squeezed into those 50 pixels, green
    // would begin at x = 65 and this pixel would be green.
    EXPECT_EQ(pixelAt(shot, 85, 160), kRed);  // still the picture's left half near the fill's edge
    EXPECT_EQ(pixelAt(shot, 100, 160), kBlue);  // beyond the fill
}

TEST_F(PainterTest, NineSliceKeepsScaledBordersAndStretchesTheCentre) {
    // 12 x 12: a 4-pixel red frame around green.
    Image framed{12, 12, 4, {}};
    // Pixels are appended row by row, so y must be the outer loop to match the image's layout.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
            framed.bytes.insert(framed.bytes.end(), {std::uint8_t(border ? 255 : 0),
                                                     std::uint8_t(border ? 0 : 255), 0, 255});
        }
    auto panel = Sprite::fromImage("test/framed", framed);
    const Image shot = paint([&](Painter& p) {
        // The last argument scales the borders: 4 picture pixels become 8 on the screen.
        p.drawSpriteSliced(*panel, kBox, {4, 4, 4, 4}, Color::white(), 2);
    });
    EXPECT_EQ(pixelAt(shot, 40 + 3, 160), kRed);               // inside the 8-pixel left border
    // Stretching the whole picture would make its border 4 / 12 of the box, about 33 pixels, and
    // leave this point red. Green 12 pixels in shows that the border kept its own scale.
    EXPECT_EQ(pixelAt(shot, 40 + 12, 160), (Rgb{0, 255, 0}));  // already the centre
    EXPECT_EQ(pixelAt(shot, 140 - 3, 110 + 3), kRed);          // top-right corner
    EXPECT_EQ(pixelAt(shot, 90, 210 - 12), (Rgb{0, 255, 0}));
}

TEST_F(PainterTest, ClipsNestAndEndWithTheirPop) {
    const Image shot = paint([](Painter& p) {
        p.pushClip({0, 0, 100, 100});
        // A nested clip narrows the one around it, so the pair leaves only x and y from 50 to 100.
        p.pushClip({50, 50, 100, 100});
        p.fillRect({0, 0, 180, 320}, kRedColor);
        p.popClip();
        p.fillRect({0, 0, 10, 10}, Color::white());      // inside the outer clip
        p.fillRect({150, 150, 10, 10}, Color::white());  // outside it
        p.popClip();
        p.fillRect({170, 310, 10, 10}, Color::white());  // no clip any more
    });
    // The red fill asks for the whole screen, so these three points trace the clip: (75, 75) is in
    // both, (25, 75) only in the outer one and (120, 120) only in the inner one.
    EXPECT_EQ(pixelAt(shot, 75, 75), kRed);
    EXPECT_EQ(pixelAt(shot, 25, 75), kBlue);
    EXPECT_EQ(pixelAt(shot, 120, 120), kBlue);
    // This pixel is outside the inner clip, so white here shows that the first pop brought the
    // outer clip back.
    EXPECT_EQ(pixelAt(shot, 5, 5), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 155, 155), kBlue);
    EXPECT_EQ(pixelAt(shot, 175, 315), (Rgb{255, 255, 255}));
}

TEST_F(PainterTest, ShapesHaveRoundCornersAndShadowsFallBelow) {
    const Image shot = paint([](Painter& p) {
        // The shadow goes first because later drawing covers earlier; the rectangle then hides the
        // part beneath it.
        p.dropShadow(kBox, 20, Shadow{{0, 8}, 12, {0, 0, 0, 0.5f}});
        p.fillRoundedRect(kBox, 20, kRedColor);
        p.fillCircle({30, 40}, 20, Color::white());
    });
    EXPECT_EQ(pixelAt(shot, 90, 160), kRed);
    EXPECT_EQ(pixelAt(shot, 41, 160), kRed);   // straight edge reaches the rectangle's side
    // The corner's arc is centred at (60, 130) with radius 20, and this pixel is about 26 away
    // from that centre.
    EXPECT_NE(pixelAt(shot, 41, 111), kRed);   // the corner is cut round
    // The box ends at y = 210, so this is 3 pixels below it, where the shadow's downward offset of
    // 8 reaches.
    EXPECT_LT(pixelAt(shot, 90, 213).b, 230);  // shadow under the bottom edge
    EXPECT_EQ(pixelAt(shot, 90, 100), kBlue);  // none above
    EXPECT_EQ(pixelAt(shot, 30, 40), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(shot, 12, 22), kBlue);  // the circle's bounding corner
}

TEST_F(PainterTest, TextIsDrawnInsideItsBoxInItsColour) {
    TextStyle style;
    style.size = 22;
    style.bold = true;
    style.color = kRedColor;
    style.align = HAlign::Center;
    style.valign = VAlign::Middle;
    const Image shot = paint([&](Painter& p) { p.drawText("Tumble", kBox, style); });
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = pixelAt(shot, x, y);
            // Any pixel that is not pure background counts as text, which includes the blended
            // edges of the letters.
            if (c == kBlue) continue;
            const bool in =
                x >= kBox.x && x < kBox.x + kBox.w && y >= kBox.y && y < kBox.y + kBox.h;
            (in ? inside : outside)++;
            // Red blended over blue adds no green, so even a faint edge pixel cannot have more
            // green than red.
            EXPECT_GE(c.r, c.g);
        }
    // The bound only shows that letters were drawn; the exact count depends on their shapes.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(PainterTest, MeasuredTextGrowsWithLengthAndWrapsToLines) {
    Vec2 shortText, longText, regular, wrapped;
    float line = 0;
    // Measuring needs a Painter, so it happens inside a paint whose image is ignored. The results
    // leave through the captured variables.
    paint([&](Painter& p) {
        TextStyle style;
        style.size = 20;
        regular = p.measureText("Hello World", style);
        shortText = p.measureText("Hello", style);
        line = p.lineHeight(style);
        // The third argument is the width to wrap at, which the measured width must then not
        // exceed.
        wrapped = p.measureText("one two three four", style, 70);
        // The same style object is reused, so bold is switched on last to keep the earlier
        // measurements regular.
        style.bold = true;
        longText = p.measureText("Hello World", style);
    });
    EXPECT_GT(regular.x, shortText.x);
    EXPECT_GE(longText.x, regular.x);  // bold is at least as wide
    EXPECT_FLOAT_EQ(regular.y, line);
    EXPECT_LE(wrapped.x, 70);
    EXPECT_GE(wrapped.y, 2 * line);
}

}  // namespace
}  // namespace ts
