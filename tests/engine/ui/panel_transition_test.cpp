// Panels fade in when they open and their last drawing fades out when they close, on the
// unscaled clock, without changing what a press reaches.

#include <optional>

#include "logging_painter.h"
#include "platform/time.h"
#include "ui_test_fixture.h"

namespace ts {
namespace {

constexpr Color kPanelColour = Color::rgb(10, 200, 30);
constexpr Color kUnderColour = Color::rgb(200, 20, 120);

// Members are built in declaration order, and the order matters: `under` comes before `panel`, so
// the panel lies over it, and `panel` must exist before `inside` can be made its child.
class PanelTransitionTest : public UiFixture {
  protected:
    LoggingPainter painter;
    Button& under = button("under", {540, 960}, {400, 200});
    GameObject& panel = box("panel", {540, 960}, {800, 800});
    // The position counts from the panel's top-left corner, (540 - 400, 960 - 400) = (140, 560),
    // which gives the canvas point noted here.
    Button& inside = button("inside", {400, 150}, {400, 200}, &panel);  // canvas (540, 710)
    int underClicks = 0, insideClicks = 0;

    PanelTransitionTest() {
        under.gameObject().getComponent<UiImage>()->color = kUnderColour;
        panel.getComponent<RectTransform>()->panel = true;
        panel.addComponent<UiImage>().color = kPanelColour;
        under.onClick.addListener([this] { ++underClicks; });
        inside.onClick.addListener([this] { ++insideClicks; });
        panel.setActive(false);
        // One second passes with the panel inactive, well over the 200 ms the tests give a
        // transition.
        engine.step(1);
    }

    /// Advances `ms` milliseconds of unscaled time (0: none) and draws a frame.
    void drawAfter(double ms) {
        // The engine counts in seconds, so 75 becomes 0.075. With 0 no step runs at all, and the
        // drawing shows the very moment of the last setActive call.
        if (ms > 0) engine.step(ms / 1000);
        painter.calls.clear();
        ui.draw(painter);
    }
    /// The panel backdrop's drawn opacity, or nothing when it was not drawn.
    std::optional<float> panelAlpha() const {
        // Matches red and green only, because alpha is the value that changes during a fade. The
        // first match in drawing order is returned.
        for (const auto& c : painter.calls)
            if (c.color.r == kPanelColour.r && c.color.g == kPanelColour.g) return c.color.a;
        return std::nullopt;
    }
    void tapAt(Vec2 canvasPoint) {
        inject.pointerDown(px(canvasPoint));
        // Steps of zero length deliver the press and the release in separate frames without moving
        // a running fade on.
        engine.step(0);
        inject.pointerUp(px(canvasPoint));
        engine.step(0);
    }
};

TEST_F(PanelTransitionTest, OpensWithAFadeInOnTheUnscaledClockEvenWhileTheGameIsFrozen) {
    drawAfter(0);
    ASSERT_FALSE(panelAlpha());
    Time::setTimeScale(0);
    panel.setActive(true);
    drawAfter(0);
    // Accepts both a backdrop that is not drawn and one drawn with opacity 0.
    EXPECT_FALSE(panelAlpha().value_or(0) > 0) << "opening: not yet visible";
    drawAfter(75);
    ASSERT_TRUE(panelAlpha());
    // Only 75 of the 200 ms have passed; the wide bounds leave the exact curve of the fade open.
    EXPECT_GT(*panelAlpha(), 0.3f);
    EXPECT_LT(*panelAlpha(), 0.95f) << "halfway through the transition";
    drawAfter(125);
    EXPECT_EQ(panelAlpha(), 1.f) << "open after 200 ms";
    Time::setTimeScale(1);
}

TEST_F(PanelTransitionTest, ClosingFadesTheLastDrawingOutThenDrawsNothing) {
    panel.setActive(true);
    drawAfter(200);
    panel.setActive(false);
    drawAfter(0);
    EXPECT_EQ(panelAlpha(), 1.f) << "no jump on the frame it closes";
    // `inside` spans canvas y 610 to 810, so its face starts at pixel 305 on the half-size screen.
    // The panel starts at 280 and `under` at 430, so neither falls between 290 and 420.
    const auto shownInside = [&] {
        for (const auto& c : painter.calls)
            if (c.color.a > 0 && c.rect.y > 290 && c.rect.y < 420) return true;  // inside's face
        return false;
    };
    EXPECT_TRUE(shownInside()) << "the children fade with the panel";
    drawAfter(75);
    ASSERT_TRUE(panelAlpha());
    EXPECT_GT(*panelAlpha(), 0.05f);
    EXPECT_LT(*panelAlpha(), 0.9f);
    drawAfter(125);
    EXPECT_FALSE(panelAlpha()) << "gone after 200 ms";
    EXPECT_FALSE(shownInside());
}

TEST_F(PanelTransitionTest, AClosingPanelTakesNoPressAndAnOpeningOneTakesItAtOnce) {
    panel.setActive(true);
    drawAfter(200);
    panel.setActive(false);
    drawAfter(30);
    ASSERT_GT(panelAlpha().value_or(0), 0) << "still fading out";
    // `under` covers canvas y 860 to 1060 only, so this tap cannot reach it, and its single click
    // must come from the next tap.
    tapAt({540, 710});  // where the inside button was drawn
    tapAt({540, 960});  // the panel covered `under` here
    EXPECT_EQ(insideClicks, 0);
    EXPECT_EQ(underClicks, 1) << "the press reaches what is under the fading drawing";

    panel.setActive(true);
    // No time passes between activation and the taps, so the panel has to take presses before its
    // fade has moved on.
    drawAfter(0);
    tapAt({540, 710});
    tapAt({540, 960});
    EXPECT_EQ(insideClicks, 1) << "an opening panel is pressed as soon as it is active";
    EXPECT_EQ(underClicks, 1) << "and it covers what is under it";
}

TEST_F(PanelTransitionTest, TurningBackHalfwayContinuesFromTheOpacityReached) {
    panel.setActive(true);
    drawAfter(60);
    // The fallback of -1 is no valid opacity, so a backdrop missing from only one of two compared
    // frames fails the test.
    const float opening = panelAlpha().value_or(-1);
    panel.setActive(false);
    drawAfter(0);
    EXPECT_NEAR(panelAlpha().value_or(-1), opening, 0.02f) << "closing starts where opening was";
    drawAfter(30);
    const float closing = panelAlpha().value_or(0);
    EXPECT_LT(closing, opening);
    panel.setActive(true);
    drawAfter(0);
    EXPECT_NEAR(panelAlpha().value_or(-1), closing, 0.02f) << "and opening again from there";
}

TEST_F(PanelTransitionTest, APanelWhoseObjectsAreDestroyedWhileClosingIsDroppedSafely) {
    panel.setActive(true);
    drawAfter(200);
    panel.setActive(false);
    drawAfter(16);
    // The fade has run 16 of its 200 ms when its objects go. It must end early: 32 ms after
    // closing, nothing is drawn and no transition counts as running.
    destroy(&panel);
    engine.step(0);
    drawAfter(16);
    EXPECT_FALSE(panelAlpha());
    EXPECT_FALSE(ui.transitionsRunning());
}

}  // namespace
}  // namespace ts
