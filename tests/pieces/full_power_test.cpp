// Full power on the shipped "VsPlayer" scene: a finger pulling straight back from any place on
// either base line reaches it before the edge of the window, whatever the window's shape, and
// the shot it gives crosses the board fast without going through the far cushion.

#include <cmath>

#include "assets/scenes/match_geometry.h"
#include "engine/render/letterbox.h"
#include "pieces/striker_area.h"
#include "scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

namespace g = match_geometry;

/// Where a finger stops short of the window's edge: about its own breadth on a phone.
constexpr float kFingerBreadthShare = 0.1f;

class FullPowerTest : public BuiltSceneTest {
  protected:
    /// A fresh "VsPlayer" match at player 1's first turn.
    void freshMatch() {
        loadMatch("VsPlayer");
        engine.runSeconds(0.5);
        gm = gameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    /// Gives the turn to `side` and slides its striker to `place` (clamped by the slider).
    void placeSide(int side, float place) {
        if (side == 2) {
            gm->player = false;
            gm->beginTurn();
            engine.step();
        }
        Slider& slider = side == 1 ? *gm->player1Slider : *gm->player2Slider;
        slider.setValue(place);
        engine.runFrames(3);
    }
    GameObject& holder(int side) { return side == 1 ? *gm->striker1 : *gm->striker2; }
    strikerArea& aim(int side) { return *holder(side).getComponent<strikerArea>(); }
    GameObject& body(int side) { return *holder(side).child(1); }

    /// Presses on `side`'s striker and pulls straight back to `screenY`; the pointer stays down.
    void pullStraightBackTo(int side, float screenY) {
        const Vec2 press = screenOf(body(side).transform().position());
        inject.pointerDown(press);
        engine.step();
        inject.pointerMove({press.x, screenY});
        engine.step();
        engine.step();
    }

    gameManager* gm = nullptr;
};

TEST_F(FullPowerTest, AFingerPullingStraightBackReachesFullPowerFromEveryPlaceOnEveryWindow) {
    struct Window {
        const char* shape;
        Vec2 size;
    };
    // The screen is drawn letterboxed into whatever window it has; a finger on a tall window
    // may pull over the bar, on a wide one only as far as the screen's own edge.
    const Window windows[] = {
        {"default", {float(kWidth), float(kHeight)}},
        {"tall 9:20", {1080, 2400}},
        {"wide 16:9", {1280, 720}},
    };
    struct Case {
        int side;
        float place;
    };
    const Case cases[] = {{1, -1e9f}, {1, 0}, {1, 1e9f}, {2, -1e9f}, {2, 0}, {2, 1e9f}};
    for (const Window& w : windows)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.shape) + " side " + std::to_string(c.side) + " at " +
                         std::to_string(c.place));
            freshMatch();
            placeSide(c.side, c.place);
            // Player 1 pulls toward the bottom of the window, player 2 toward its top.
            const float margin = kFingerBreadthShare * w.size.y;
            const float windowY = c.side == 1 ? w.size.y - margin : margin;
            const Letterbox box = fitLetterbox(w.size, {float(kWidth), float(kHeight)});
            pullStraightBackTo(c.side, box.toScreen({w.size.x / 2, windowY}).y);

            const strikerArea& a = aim(c.side);
            EXPECT_TRUE(a.isup);
            EXPECT_GT(a.currentDistance, a.maxDistance);
            EXPECT_FLOAT_EQ(a.strikerforce, strikerArea::beyondRangeForce);
            EXPECT_FLOAT_EQ(a.shootpower, strikerArea::beyondRangeForce * a.maxDistance);
            EXPECT_EQ(a.arrow->getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
            // Straight back: the shot goes straight up the board, away from the finger.
            EXPECT_LT(std::abs(a.shootDirection.x), 0.01f);
            inject.pointerUp(screenOf(body(c.side).transform().position()));
            engine.step();
        }
}

TEST_F(FullPowerTest, AFullPowerShotCrossesTheBoardInUnderHalfASecondAndStaysOnIt) {
    // Up the left lane, clear of the rack and of the holes.
    freshMatch();
    placeSide(1, -0.6f);
    pullStraightBackTo(1, float(kHeight) - 4);
    const strikerArea& a = aim(1);
    ASSERT_GT(a.currentDistance, a.maxDistance);
    inject.pointerUp({screenOf(body(1).transform().position()).x, float(kHeight) - 4});
    engine.step();

    Rigidbody& rb = *body(1).getComponent<Rigidbody>();
    EXPECT_NEAR(rb.velocity().length(), a.shootpower / rb.mass(), 0.05f);
    const float farSide = g::boardHalf - g::strikerRadius - 0.01f;
    double crossing = -1;
    float farthest = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        const float y = body(1).transform().position().y;
        farthest = std::max(farthest, y);
        if (crossing < 0 && y >= farSide) crossing = frame / 60.0;
        engine.step();
    }
    ASSERT_GT(crossing, 0) << "never reached the far cushion";
    EXPECT_LT(crossing, 0.5);
    EXPECT_LT(farthest, g::boardHalf) << "through the far cushion";
    EXPECT_LT(body(1).transform().position().y, farSide) << "did not come back off the cushion";
}

}  // namespace
}  // namespace ts::test
