// Layout: anchored rectangles inside their parents, the canvas scaled to the screen.

#include "engine/ui/ui_layout.h"

#include "ui_test_fixture.h"

namespace ts {
namespace {

class UiLayoutTest : public UiFixture {};

// Anchors and pivot are fractions, of the parent and of the rectangle itself; position and
// sizeDelta are canvas units.
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;  // canvas units
};

TEST_F(UiLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // Size is the anchor span times the parent's size plus sizeDelta, and the corner is the anchor
    // point plus position minus pivot times size. For the band on the 1080 x 1920 canvas, the
    // width is 1080 - 100 = 980 and x is 540 - 490 = 50. For the corner case, x is 1080 - 10 - 100
    // = 970.
    const RectCase cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"bottom-right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {970, 1860, 100, 50}},
        {"horizontal band, 50 in from each side",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-100, 80},
         {50, 920, 980, 80}},
        {"top-left pivot moved down", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {30, 40, 10, 10}},
    };
    for (const RectCase& c : cases) {
        auto& rt = GameObject::create(c.what, &canvas).addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        rt.forceLayout();
        // rect() answers in canvas units and screenRect() in screen pixels.
        const UiRect r = rt.rect(), s = rt.screenRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.what;
        EXPECT_FLOAT_EQ(s.x, c.expected.x / 2) << c.what << ": screen is half the reference";
        EXPECT_FLOAT_EQ(s.w, c.expected.w / 2) << c.what;
    }
}

TEST_F(UiLayoutTest, StretchKeepsMarginsToTheParentsEdges) {
    GameObject& panel = box("panel", {540, 960}, {600, 400});
    auto& rt = GameObject::create("inner", &panel).addComponent<RectTransform>();
    // The margins are left, top, right and bottom. The panel's corner is (240, 760), so the inner
    // corner is (250, 780), the width 600 - 10 - 30 = 560 and the height 400 - 20 - 40 = 340.
    rt.stretch(10, 20, 30, 40);
    rt.forceLayout();
    EXPECT_FLOAT_EQ(rt.rect().x, 240 + 10);
    EXPECT_FLOAT_EQ(rt.rect().y, 760 + 20);
    EXPECT_FLOAT_EQ(rt.rect().w, 600 - 40);
    EXPECT_FLOAT_EQ(rt.rect().h, 400 - 60);
}

TEST_F(UiLayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
    // The scale is the width ratio to the power 1 - match, times the height ratio to the power
    // match. A 1080 x 1080 screen has ratios 1 and 0.5625: match 0 gives the first, match 1 the
    // second, and 0.5 gives the square root of 0.5625, which is 0.75. A plain average would give
    // 0.78125.
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0.5f, 1},    {{540, 960}, 0.5f, 0.5f},    {{1080, 1080}, 0, 1},
        {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},  // the geometric mean
    };
    auto& c = *canvas.getComponent<Canvas>();
    for (const Case& k : cases) {
        ui.setScreenSize(k.screen);
        c.matchWidthOrHeight = k.match;
        // The screen size and the match value are both inputs to the scale, so layout runs after
        // both are set and before the scale is read.
        UiLayout::layoutAll();
        EXPECT_NEAR(c.scale(), k.scale, 1e-5)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

TEST_F(UiLayoutTest, LocalScaleGrowsAboutThePivotAndCarriesToChildren) {
    GameObject& parent = box("parent", {540, 960}, {200, 200});
    auto* prt = parent.getComponent<RectTransform>();
    prt->place({0.5f, 0.5f}, {200, 200});  // pivot at the centre
    // Doubling about the centre pushes each side out from 100 to 200 units, so the left edge moves
    // from 440 to 340.
    parent.transform().setLocalScale({2, 2, 1});
    // Centred at (25, 25) with size 50, the child starts exactly at the parent's corner. It must
    // stay there when the parent grows, while its own width doubles to 100.
    GameObject& child = box("child", {25, 25}, {50, 50}, &parent);  // top-left corner of the parent
    prt->forceLayout();
    const UiRect p = prt->rect(), c = child.getComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(p.x, 540 - 200);
    EXPECT_FLOAT_EQ(p.w, 400);
    EXPECT_FLOAT_EQ(c.x, 540 - 200);
    EXPECT_FLOAT_EQ(c.y, 960 - 200);
    EXPECT_FLOAT_EQ(c.w, 100);
}

TEST_F(UiLayoutTest, SliderKeepsFillAndHandleOnItsValue) {
    GameObject& s = box("slider", {540, 960}, {800, 60});
    Slider& slider = s.addComponent<Slider>();
    GameObject& fill = GameObject::create("fill", &s);
    fill.addComponent<RectTransform>().stretch();
    GameObject& handle = GameObject::create("handle", &s);
    handle.addComponent<RectTransform>().sizeDelta = {40, 60};
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.minValue = -1;
    slider.maxValue = 1;
    // From -1 to 1 the value 0.5 lies at (0.5 + 1) / 2 = 0.75. The slider starts at x 140 and is
    // 800 wide, so the fill is 600 wide and the handle is centred at 740.
    slider.setValue(0.5f);  // three quarters along
    UiLayout::layoutAll();
    const UiRect f = fill.getComponent<RectTransform>()->rect();
    const UiRect h = handle.getComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(f.x, 140);
    EXPECT_FLOAT_EQ(f.w, 600);
    EXPECT_FLOAT_EQ(h.center().x, 140 + 600);
}

// Nothing is drawn here (no render system): rectangles and hit tests lay out on demand.
TEST_F(UiLayoutTest, FramesThatDrawNothingStillGiveCurrentRectanglesAndHitTests) {
    Button& b = button("b", {200, 200}, {200, 100});
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    engine.runFrames(2);
    auto& rt = *b.gameObject().getComponent<RectTransform>();
    // Centred at (200, 200) with size 200 x 100, the button has its corner at (100, 150).
    EXPECT_FLOAT_EQ(rt.screenRect().x, px({100, 150}).x);
    // The position is that of the top-left corner here, so the button now covers x 700 to 900 and
    // y 1500 to 1600, and the second tap below hits its centre.
    rt.anchoredPosition = {700, 1500};  // moved between frames, no layout forced
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(rt.rect().x, 700);
    EXPECT_FLOAT_EQ(rt.screenRect().y, px({0, 1500}).y);
    tap({200, 200});  // where it was
    EXPECT_EQ(clicks, 0);
    tap({800, 1550});  // where it is
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ts
