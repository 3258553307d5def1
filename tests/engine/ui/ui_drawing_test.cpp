// What the UI asks the painter to draw: order, fills, tints, the button look and rich text.

#include "engine/ui/ui_drawing.h"

#include <set>
#include <utility>

#include "logging_painter.h"
#include "ui_test_fixture.h"

namespace ts {
namespace {

// Builds small scenes on the fixture's canvas, draws them into a painter that logs its calls, and
// compares the kinds, order, colours, amounts and rectangles it logged. Tests go through draw(),
// which runs one engine frame before drawing, so changes to controls and injected pointer events
// are taken up first. The log then holds the latest drawing alone, and tests read it by index.
// Expected rectangles are in screen pixels, half the canvas units the controls are built in.
class UiDrawingTest : public UiFixture {
  protected:
    LoggingPainter painter;
    void draw() {
        engine.step();
        // Without this, a second draw() in a test would leave the first one's calls in front and
        // shift the indices the checks use.
        painter.calls.clear();
        ui.draw(painter);
    }
};

TEST_F(UiDrawingTest, FillsAndTintsReachThePainterInHierarchyOrder) {
    GameObject& panel = box("panel", {540, 960}, {800, 800});
    UiImage& back = panel.addComponent<UiImage>();
    back.cornerRadius = 24;
    back.shadow = true;
    back.color = Color::rgb(250, 240, 220);
    GameObject& ring = box("ring", {540, 960}, {200, 200}, &panel);
    UiImage& timer = ring.addComponent<UiImage>();
    timer.fillMethod = UiImage::FillMethod::Radial360;
    timer.fillAmount = 0.4f;
    timer.color = {0, 1, 0, 1};
    GameObject& bar = box("bar", {540, 1200}, {600, 40}, &panel);
    UiImage& progress = bar.addComponent<UiImage>();
    progress.fillMethod = UiImage::FillMethod::Horizontal;
    progress.fillAmount = 0.75f;
    // An inactive object with an image of its own: were it drawn, kinds() would hold a fifth
    // entry.
    GameObject& hidden = box("hidden", {540, 960}, {100, 100}, &panel);
    hidden.addComponent<UiImage>();
    hidden.setActive(false);

    draw();
    // The panel makes two calls, its shadow and then its rounded face, so the ring is at index 2
    // and the bar at 3. Parents come before children, and siblings in the order they were created.
    EXPECT_EQ(painter.kinds(),
              (std::vector<std::string>{"shadow", "rounded", "radial", "horizontal"}));
    EXPECT_EQ(painter.calls[1].color, back.color);
    EXPECT_FLOAT_EQ(painter.calls[2].amount, 0.4f);
    EXPECT_EQ(painter.calls[2].color, timer.color);
    EXPECT_FLOAT_EQ(painter.calls[2].rect.w, 100) << "200 canvas units on a half-size screen";
    EXPECT_FLOAT_EQ(painter.calls[3].amount, 0.75f);

    // The ring's own alpha is 1, so 1 x 0.5 gives the 0.5 expected at index 2.
    panel.getComponent<RectTransform>()->alpha = 0.5f;
    draw();
    EXPECT_FLOAT_EQ(painter.calls[2].color.a, 0.5f) << "a panel's alpha fades what is in it";
}

TEST_F(UiDrawingTest, ButtonsHaveAnEdgeSinkWhenPressedAndGreyWhenOff) {
    Button& b = button("b", {540, 960}, {400, 200});
    UiImage& face = *b.gameObject().getComponent<UiImage>();
    face.color = Color::rgb(60, 160, 90);
    face.cornerRadius = 30;

    draw();
    ASSERT_EQ(painter.kinds(), (std::vector<std::string>{"rounded", "rounded"}));
    // These are copies because the next draw() empties the log, and the resting face is compared
    // with the pressed and disabled looks further down.
    const LoggingPainter::Call edge = painter.calls[0], rest = painter.calls[1];
    EXPECT_LT(edge.color.g, rest.color.g) << "a darker bottom edge";
    EXPECT_FLOAT_EQ(edge.rect.y, rest.rect.y + 2);

    inject.pointerDown(px({540, 960}));
    draw();
    ASSERT_EQ(painter.kinds(), (std::vector<std::string>{"rounded"}));
    EXPECT_FLOAT_EQ(painter.calls[0].rect.y, rest.rect.y + 2)
        << "pressed: the face sinks onto its edge";
    // The release lands in the screen's corner, off the button, and gets a frame of its own before
    // the button is switched off.
    inject.pointerUp(px({0, 0}));
    engine.step();

    b.interactable = false;
    draw();
    // The face is drawn last, so back() finds it however many calls the disabled look makes.
    const Color grey = painter.calls.back().color;
    EXPECT_LT(grey.a, 1);
    EXPECT_LT(std::abs(grey.r - grey.g), std::abs(rest.color.r - rest.color.g)) << "less colourful";
}

TEST_F(UiDrawingTest, RichTextIsDrawnRunByRunInItsColours) {
    GameObject& o = box("label", {540, 960}, {1000, 200});
    RichText& t = o.addComponent<RichText>();
    t.text = "Pay <color=#ffd700><b>200</b></color> coins";
    t.fontSize = 40;
    t.color = Color::white();
    draw();
    ASSERT_EQ(painter.kinds(), (std::vector<std::string>{"run", "run", "run"}));
    EXPECT_EQ(painter.calls[0].text, "Pay ");
    EXPECT_EQ(painter.calls[1].text, "200");
    // The tag's hex pairs ff, d7 and 00 are 255, 215 and 0.
    EXPECT_EQ(painter.calls[1].color, Color::rgb(255, 215, 0));
    EXPECT_EQ(painter.calls[2].text, " coins");
    EXPECT_GT(painter.calls[1].rect.x, painter.calls[0].rect.x);
    EXPECT_FLOAT_EQ(painter.calls[0].amount, 20) << "40 canvas units are 20 pixels";
}

TEST_F(UiDrawingTest, RichTextBreaksAWordWiderThanItsRectangle) {
    GameObject& o = box("label", {540, 960}, {400, 600});  // 200 pixels wide from x = 170
    RichText& t = o.addComponent<RichText>();
    // Sixty characters at 10 pixels make 600, three times the width of the rectangle, so the word
    // can't fit on any line whole.
    t.text = "A <b>" + std::string(60, 'w') + "</b> end";
    t.fontSize = 40;  // 20 pixels: the logging painter measures 10 a character
    draw();
    std::string drawn;
    for (const LoggingPainter::Call& c : painter.calls) {
        ASSERT_EQ(c.what, "run");
        drawn += c.text;
        EXPECT_GE(c.rect.x, 170 - 0.5f) << c.text;
        EXPECT_LE(c.rect.x + c.text.size() * 10, 370 + 0.5f) << c.text << " runs past the side";
    }
    EXPECT_EQ(drawn, "A " + std::string(60, 'w') + " end") << "nothing is lost";
}

// A hidden panel's fonts are readied ahead of its first drawing, one style a frame.
TEST_F(UiDrawingTest, FontsOfHiddenLabelsAreReadiedOneStyleAFrame) {
    GameObject& panel = box("panel", {540, 960}, {800, 600});
    // The fourth label repeats the first one's style, so four labels make three styles to ready.
    for (auto [size, bold] : {std::pair{40.f, false}, {40.f, true}, {72.f, true}, {40.f, false}}) {
        Text& t = box("label", {400, 300}, {700, 100}, &panel).addComponent<Text>();
        t.fontSize = size;
        t.bold = bold;
    }
    panel.setActive(false);
    using Style = std::pair<int, bool>;
    std::size_t readied = 0;
    // Five frames for three styles: the two to spare would show a style readied twice or one too
    // many.
    for (int frame = 0; frame < 5; ++frame) {
        draw();
        const std::size_t now = ui.textWarmer().ready().size();
        // The subtraction is unsigned, so a set that shrank would wrap to a huge number and fail
        // here too.
        EXPECT_LE(now - readied, 1u) << "frame " << frame;
        readied = now;
    }
    // 40 and 72 canvas units are 20 and 36 pixels on this screen.
    EXPECT_EQ(ui.textWarmer().ready(), (std::set<Style>{{20, false}, {20, true}, {36, true}}));
}

}  // namespace
}  // namespace ts
