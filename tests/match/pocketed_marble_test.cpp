// Flying marble pictures: to a tray in full view, landing within a few seconds; back from a tray
// to the board in 0.6 s.

#include "match/pocketed_marble.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/scenes/match_geometry.h"
#include "engine/core/engine.h"
#include "platform/rendering.h"

namespace ts {
namespace {

namespace g = match_geometry;

// Flies one marble picture between two tagged trays in a bare engine, without the match scene. A
// test sets the flags and places on the flight component, then runs frames until the picture
// destroys itself, which shows as the alive reference turning empty. The trays stand in opposite
// corners, so a flight that picks the wrong one ends far from the expected place.
class FlyingPictureTest : public ::testing::Test {
  protected:
    // Declared first so that it exists before the objects below are created and goes after the
    // references to them, as members are built in declaration order.
    Engine engine;
    GameObject& tray1 = GameObject::create("Tray1");
    GameObject& tray2 = GameObject::create("Tray2");
    GameObject& picture = GameObject::create("Picture");
    SpriteRenderer& sprite = picture.addComponent<SpriteRenderer>();
    PocketedMarble& flight = picture.addComponent<PocketedMarble>();
    Ref<GameObject> alive{picture};

    FlyingPictureTest() {
        tray1.setTag("Transform1");
        tray2.setTag("Transform2");
        tray1.transform().setPosition({-0.8f, -1.2f, g::holderDepth});
        tray2.transform().setPosition({0.8f, 1.2f, g::holderDepth});
        picture.transform().setPosition({0.9f, 0.9f, g::holderDepth});
    }
};

// Position, alpha and scale are read before each frame, because after the landing frame there is
// no picture left to read. The last position kept is therefore the one just before it vanished.
TEST_F(FlyingPictureTest, CreditFlightLandsInTheTrayInFullViewNeverSmallerThanAtRest) {
    flight.flyingTo2 = true;
    engine.runFrames(1);
    EXPECT_EQ(flight.tray2.get(), &tray2);
    Vec3 last = picture.transform().position();
    float leastAlpha = 1, leastScale = 10;
    int frames = 0;
    // Five seconds at 60 frames each is the cut-off for a picture that never lands. The real
    // limit, checked below, is 180 frames.
    for (; alive && frames < 5 * 60; ++frames) {
        last = picture.transform().position();
        leastAlpha = std::min(leastAlpha, sprite.color.a);
        leastScale = std::min(leastScale, picture.transform().localScale().x);
        engine.runFrames(1);
    }
    EXPECT_FALSE(alive) << "still flying after 5 s";
    EXPECT_LT(frames, 3 * 60) << "a drop that takes this long is no longer followed";
    EXPECT_EQ(leastAlpha, 1) << "faded on its way: the drop barely shows";
    EXPECT_GE(leastScale, 1);
    EXPECT_NEAR(last.x, 0.8f, 0.01f);
    EXPECT_NEAR(last.y, 1.2f, 0.01f);
}

TEST_F(FlyingPictureTest, ReturnFlightGoesFromTheTrayToThePlaceInSixTenths) {
    flight.returnPlace = {0.1f, 0.2f, g::holderDepth};
    flight.flyingBack1 = true;
    engine.runFrames(2);
    Vec3 early = picture.transform().position();
    // The picture was created at x 0.9, so being near -0.8 shows it was moved to the tray first.
    // The tolerance allows for the distance flown in the first frames.
    EXPECT_NEAR(early.x, -0.8f, 0.1f);  // starts at player 1's tray
    // Two frames and 0.55 s make about 0.58 s, just under the flight time. Another 0.1 s passes
    // it.
    engine.runSeconds(0.55);
    ASSERT_TRUE(alive);
    engine.runSeconds(0.1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace ts
