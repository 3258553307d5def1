// The small board behaviours on the real "VsPlayer" scene: striker skin, pointer follower after
// the match, and the camera fit table.

#include "match/game_manager.h"
#include "pieces/camera_resolution.h"
#include "pieces/mouse_follow.h"
#include "pieces/striker_area.h"
#include "platform/rendering.h"
#include "platform/store.h"
#include "scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

// The table is matched on width and height together: 720x1600 gives 2.9, while 720x1500 shares its
// width and gives nothing. An unknown screen yields an empty optional instead of the nearest
// entry, which leaves the decision to the caller.
TEST(CameraResolutionTest, KnownScreensOnly) {
    struct Case {
        int w, h;
        std::optional<float> size;
    };
    const Case cases[] = {{720, 1600, 2.9f},  {720, 1500, std::nullopt}, {1080, 2340, std::nullopt},
                          {1080, 1920, 2.3f}, {1440, 2960, 2.7f},        {480, 800, 2.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(CameraResolution::orthographicSizeFor(c.w, c.h), c.size);
    }
}

class BoardVisualsTest : public BuiltSceneTest {
  protected:
    void SetUp() override {
        loadMatch();
        match = gameManager::instance.get();
        ASSERT_NE(match, nullptr);
    }
    gameManager* match = nullptr;
};

// The stored number is changed while the match is running, so one frame must be enough for it to
// reach the material; no reload happens in between.
TEST_F(BoardVisualsTest, StoredSkinDressesPlayerOneOnTheNextFrame) {
    auto skinName = [&] {
        return match->striker1->child(1)->getComponent<MeshRenderer>()->sharedMaterial()->name();
    };
    Prefs::setInt("CurrentSelectedStriker", 3);
    engine.step();
    EXPECT_EQ(skinName(), "Striker3");
    // An index of 99 must leave the last good skin on the striker, neither clearing it nor
    // stopping the frame.
    Prefs::setInt("CurrentSelectedStriker", 99);
    engine.step();
    EXPECT_EQ(skinName(), "Striker3");
}

TEST_F(BoardVisualsTest, CameraKeepsTheSceneSizeOnAnUnlistedScreen) {
    auto* fit = GameObject::findObjectOfType<CameraResolution>();
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->resWidth, kWidth);
    EXPECT_EQ(fit->resHeight, kHeight);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 2.3f);
}

TEST_F(BoardVisualsTest, PointerFollowerTracksOnlyWhileTheMatchIsPlayed) {
    GameObject& pointA = *match->striker1->getComponent<strikerArea>()->mousePointA;
    const Vec3 target{0.4f, -1.5f, 0};
    inject.pointerMove(screenOf(target));
    engine.step();
    Vec3 p = pointA.transform().position();
    EXPECT_NEAR(p.x, 0.4f, 0.01f);
    EXPECT_NEAR(p.y, -1.5f, 0.01f);
    // Only x and y come from the pointer. The target was given at z = 0, yet point A stays at its
    // own depth of -0.8.
    EXPECT_FLOAT_EQ(p.z, -0.8f);

    match->matchOver();
    // The pointer goes far from its last place, so a follower still running would show clearly.
    // The comparison is exact because point A must not be written at all.
    inject.pointerMove(screenOf({-0.5f, 0.5f, 0}));
    engine.step();
    EXPECT_EQ(pointA.transform().position(), p);
}

}  // namespace
}  // namespace ts::test
