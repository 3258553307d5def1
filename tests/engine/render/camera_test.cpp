// Screen and world points through the orthographic camera, and fitting the screen in a window.

#include "engine/render/letterbox.h"
#include "render_test_fixture.h"

namespace ts {
namespace {

// Checks how the orthographic camera turns screen pixels into world points and back, which camera
// counts as the main one, and how a fixed-size screen is fitted into a window. The camera tests
// take the 180 x 320 screen and the camera at z = -10 from the fixture and change only what they
// need. The letterbox tests use no engine and call fitLetterbox directly. Points are compared axis
// by axis within a tolerance, since the mappings work in floats.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheVisibleBox) {
    camera.transform().setPosition({0.5f, -0.25f, -10});
    camera.orthographicSize = 2;  // 4 units tall, 2.25 wide on a 180 x 320 screen: 80 px a unit
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 80);
    expectNear(camera.screenToWorld({90, 160}, 10), {0.5f, -0.25f, 0});
    // Screen y grows downward while world y grows upward, so pixel (0, 0) is the top-left corner
    // and gets the larger world y.
    expectNear(camera.screenToWorld({0, 0}, 10), {0.5f - 1.125f, -0.25f + 2, 0});
    // The second argument is the distance in front of the camera, not a world z: -10 + 9.2 = -0.8.
    expectNear(camera.screenToWorld({180, 320}, 9.2f), {0.5f + 1.125f, -0.25f - 2, -0.8f});
    // Player 1's side of the board (negative y) is at the bottom of the screen.
    EXPECT_GT(camera.worldToScreen({0, -0.841f, -0.844f}).y, 160);
}

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
    const Vec3 cameraTurns[] = {{0, 0, 0}, {0, 0, 30}, {0, 0, 180}};
    const Vec3 points[] = {{0, 0, 0}, {0.91f, 0.91f, -0.844f}, {-0.7f, 0.3f, 2}, {1.5f, -2.5f, -5}};
    for (Vec3 turn : cameraTurns) {
        camera.transform().setEulerAngles(turn);
        for (Vec3 p : points) {
            SCOPED_TRACE(testing::Message()
                         << "turn " << turn.z << " point " << p.x << "," << p.y << "," << p.z);
            const Vec3 s = camera.worldToScreen(p);
            // The turns are about z only, so they leave the depth alone: a point at z = 2 is 12
            // from the camera under all three.
            EXPECT_NEAR(s.z, p.z + 10, 1e-4f);
            expectNear(camera.screenToWorld(s), p);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOfAnActiveObject) {
    Camera& second = GameObject::create("Second").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    camera.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Switching the first camera's object back on is enough to make it the main one again; the
    // second is still disabled.
    camera.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &camera);
}

TEST(LetterboxTest, FitsThePortraitScreenWholeAndCentred) {
    struct Case {
        Vec2 window;
        PixelRect viewport;
        float scale;
    };
    const Vec2 screen{450, 800};
    const Case cases[] = {
        {{450, 800}, {0, 0, 450, 800}, 1},       // exact
        {{900, 1600}, {0, 0, 900, 1600}, 2},     // same shape, bigger
        {{1000, 800}, {275, 0, 450, 800}, 1},    // too wide: bars left and right
        {{450, 1000}, {0, 100, 450, 800}, 1},    // too tall: bars top and bottom
        {{225, 800}, {0, 200, 225, 400}, 0.5f},  // narrow: shrinks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y);
        const Letterbox box = fitLetterbox(c.window, screen);
        EXPECT_EQ(box.viewport, c.viewport);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        // The viewport's far corner has to land on the screen's far corner at any scale. In the
        // narrow case that is (225, 600), giving 225 / 0.5 = 450 and (600 - 200) / 0.5 = 800.
        const Vec2 corner =
            box.toScreen({c.viewport.x + c.viewport.w, c.viewport.y + c.viewport.h});
        EXPECT_NEAR(corner.x, 450, 1e-3f);
        EXPECT_NEAR(corner.y, 800, 1e-3f);
        // The window point may lie in a bar: in the 1000-wide case x = 100 is left of the
        // viewport's 275 and becomes -175. The round trip holds only if neither direction clamps.
        const Vec2 back = box.toWindow(box.toScreen({100, 120}));
        EXPECT_NEAR(back.x, 100, 1e-3f);
        EXPECT_NEAR(back.y, 120, 1e-3f);
    }
}

TEST(LetterboxTest, ADegenerateWindowLeavesTheScreenAsItIs) {
    // Fitting into a zero-sized window by ratio would give a scale of 0, which toScreen could not
    // divide by, so a scale of 1 is expected instead.
    const Letterbox box = fitLetterbox({0, 0}, {450, 800});
    EXPECT_EQ(box.viewport, (PixelRect{0, 0, 450, 800}));
    EXPECT_FLOAT_EQ(box.scale, 1);
}

}  // namespace
}  // namespace ts
