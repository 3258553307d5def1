// What a player sees of a drop and of a turn, on the shipped two-person scene: a credited
// marble's picture lands in its owner's tray, which shows every collected marble; the picture is
// at least a marble's size and drawn above the turn banner; the banner keeps off the rack; a
// pocketed striker drops out of sight; an untouched first turn gets a hint; the turn timer shows
// its last five seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/scenes/match_geometry.h"
#include "match/collected_tray.h"
#include "match/shot_hint.h"
#include "pieces/snooker_ball_controller.h"
#include "pieces/timer_ring_tint.h"
#include "scenes/built_scene_fixture.h"

namespace ts {
namespace {

namespace g = match_geometry;
using test::MatchSceneTest;

// Plays real frames of the match scene and judges them by screen boxes, texts and captured pixels
// rather than by controller state alone. The fixture's helpers turn trays, rack, banner and flying
// picture into rectangles in pixels, which this function and the next compare. Boxes that only
// share an edge do not overlap here. Tests that loop over cases call SetUp again when they need a
// fresh scene, so references into the old scene must not be carried from one case to the next.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Shared edges count as inside: a slot ending at x 10 fits a tray ending at x 10.
bool inside(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

class TurnCuesTest : public MatchSceneTest {
  protected:
    // Looked up by tag on each call, so it stays right after a test has set up the scene anew.
    CollectedTray& tray(bool player1) {
        return *GameObject::findWithTag(player1 ? "Transform1" : "Transform2")
                    ->getComponent<CollectedTray>();
    }
    /// The side panel's collected count.
    std::string count(bool player1) {
        return (player1 ? gm->view.side1 : gm->view.side2).count->text;
    }
    // Slots with no image are skipped, and each enabled one adds 1.
    int marblesShownIn(bool player1) {
        int n = 0;
        for (const Ref<UiImage>& slot : tray(player1).slots) n += slot && slot->enabled();
        return n;
    }
    static UiRect screenRectOf(const GameObject& ui) {
        return ui.getComponent<RectTransform>()->screenRect();
    }
    /// A marble's diameter on screen, in pixels.
    static float marblePixels() { return 2 * g::marbleRadius * Camera::main()->pixelsPerUnit(); }
    /// The screen box around every marble of the rack.
    UiRect rackOnScreen() {
        // The box starts inside out, so the first marble replaces all four bounds.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int k = 0; k < 18; ++k) {
            const Vec2 c = screenOf(marbleBody(k).transform().position());
            const float r = marblePixels() / 2;
            x0 = std::min(x0, c.x - r), y0 = std::min(y0, c.y - r);
            x1 = std::max(x1, c.x + r), y1 = std::max(y1, c.y + r);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    GameObject& banner() { return *GameObject::findWithTag("PlayerTurn"); }
    float bannerAlpha() { return banner().getComponent<RectTransform>()->alpha; }
    // Finds the image that draws the flight on screen, which is a different object from the one
    // carrying PocketedMarble. Returns null while nothing is drawn.
    static GameObject* dropPicture() {
        auto pictures = GameObject::findObjectsOfType<UiImage>();
        for (UiImage* image : pictures)
            if (image->gameObject().name() == "Drop") return &image->gameObject();
        return nullptr;
    }
    // Rows of three bytes per pixel, with fractions of a coordinate cut off. In an image 100 wide,
    // the point (2, 1) starts at byte (100 + 2) * 3 = 306. The point must lie within the image.
    static const std::uint8_t* pixel(const Image& image, Vec2 p) {
        return &image.bytes[(std::size_t(p.y) * image.width + std::size_t(p.x)) * 3];
    }
    // The largest gap in any one colour channel: (10, 200, 30) against (12, 190, 30) gives 10.
    static int difference(const Image& a, const Image& b, Vec2 p) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(pixel(a, p)[c] - pixel(b, p)[c]));
        return d;
    }
};

// Follows one drop per side from the pocket to the tray. The count and the tray slot may change
// only once the picture has landed, so both are read before, during and after the flight.
TEST_F(TurnCuesTest, ACreditedMarblesPictureLandsInItsOwnersTrayInView) {
    struct Case {
        const char* set;
        bool owner1;
    };
    for (Case c : {Case{"Type1", true}, Case{"Type2", false}}) {
        SCOPED_TRACE(c.set);
        // A fresh scene for each owner, so both counts start from 0/9.
        SetUp();
        shoot({0.3f, 0, 0});
        engine.runFrames(5);
        sink(*GameObject::findWithTag(c.set));
        runUntil([&] { return !GameObject::findObjectsOfType<PocketedMarble>().empty(); }, 2);
        auto flights = GameObject::findObjectsOfType<PocketedMarble>();
        ASSERT_EQ(flights.size(), 1u);
        // Turns empty when the flight destroys its object, which is how the landing is noticed
        // below.
        Ref<GameObject> flying(flights[0]->gameObject());
        engine.step();
        EXPECT_EQ(marblesShownIn(c.owner1), 0) << "shown before its picture landed";

        float smallest = 1e9f;
        UiRect last{};
        std::string countInFlight;
        // The condition also takes the measurements, once each time it is evaluated. It ends the
        // wait only when the flight is gone, and it checks that first, so the count shown after
        // landing is never taken for one in flight.
        double flew = runUntil(
            [&] {
                if (!flying) return true;
                // The text is refreshed only while it is empty or 0/9. The first other value
                // sticks, so a count that rose early fails the check below even if it changed
                // again.
                if (countInFlight.empty() || countInFlight == "0/9")
                    countInFlight = count(c.owner1);
                GameObject* drawn = dropPicture();
                if (!drawn) return false;
                last = screenRectOf(*drawn);
                smallest = std::min({smallest, last.w, last.h});
                return false;
            },
            4);
        EXPECT_GT(flew, 0.3) << "no flight to follow";
        EXPECT_LT(flew, 3) << "a drop this slow is not followed";
        EXPECT_GE(smallest, marblePixels() - 0.5f) << "smaller on screen than a marble";
        EXPECT_EQ(countInFlight, "0/9") << "the count went up before the marble reached the tray";
        engine.step();  // the frame after it landed
        EXPECT_EQ(count(c.owner1), "1/9");
        EXPECT_EQ(marblesShownIn(c.owner1), 1);
        EXPECT_EQ(marblesShownIn(!c.owner1), 0);
        const UiRect slot = screenRectOf(tray(c.owner1).slots[0]->gameObject());
        EXPECT_NEAR(last.center().x, slot.center().x, 2);
        EXPECT_NEAR(last.center().y, slot.center().y, 2);
    }
}

TEST_F(TurnCuesTest, TrayShowsEveryCollectedMarbleAndNineFitInIt) {
    for (int n : {0, 1, 5, 9}) {
        for (bool side1 : {true, false}) {
            SCOPED_TRACE(testing::Message() << n << (side1 ? " for player 1" : " for player 2"));
            auto& collected = side1 ? gm->creditedMarbles1 : gm->creditedMarbles2;
            // The credited list is filled directly instead of sinking marbles, and the tray has to
            // follow it within one frame. With n at 0 it must also empty again.
            collected.clear();
            for (int k = 0; k < n; ++k) collected.emplace_back(&marbleBody(k));
            engine.step();
            EXPECT_EQ(marblesShownIn(side1), n);
        }
    }
    for (bool side1 : {true, false}) {
        const UiRect box = screenRectOf(tray(side1).gameObject());
        const auto& slots = tray(side1).slots;
        ASSERT_EQ(slots.size(), 9u);
        for (std::size_t a = 0; a < slots.size(); ++a) {
            const UiRect ra = screenRectOf(slots[a]->gameObject());
            EXPECT_TRUE(inside(ra, box)) << "slot " << a << " leaves its tray";
            EXPECT_GE(ra.w, marblePixels() - 0.5f);
            // Starting after a compares each pair once, 36 pairs for nine slots.
            for (std::size_t b = a + 1; b < slots.size(); ++b)
                EXPECT_FALSE(overlap(ra, screenRectOf(slots[b]->gameObject())))
                    << a << " and " << b;
        }
    }
}

// Compares one pixel in three captures: banner alone, banner with picture, picture alone. If the
// picture is on top, the last two agree there. The first and third must differ clearly, or the
// agreement would prove nothing.
TEST_F(TurnCuesTest, AFlyingPictureIsDrawnAboveTheTurnBanner) {
    engine.runSeconds(0.5);  // the banner is fully in
    ASSERT_EQ(bannerAlpha(), 1);
    const UiRect ribbon = screenRectOf(banner());
    const float radius = marblePixels() / 2;
    const Vec2 centre = ribbon.center() + Vec2{-ribbon.w / 4, 0};
    // Half a radius from the centre keeps the probe well within the picture.
    const Vec2 probe = centre + Vec2{radius * 0.5f, 0};
    engine.step();
    const Image bannerOnly = Screen::capture();

    const Vec3 at = Camera::main()->screenToWorld(centre, 9);
    // No flight flag is set on this copy, and it has to stay in place until the third capture, up
    // to three seconds later.
    GameObject::instantiate(*Resources::loadTemplate("PocketedMarble1"), at, Quat::identity());
    engine.step();
    const Image withBanner = Screen::capture();
    runUntil([&] { return bannerAlpha() == 0; }, 3);
    engine.step();
    const Image pictureOnly = Screen::capture();

    ASSERT_GT(difference(bannerOnly, pictureOnly, probe), 40) << "the probe cannot tell them apart";
    EXPECT_LE(difference(withBanner, pictureOnly, probe), 8) << "the banner hides the picture";
}

TEST_F(TurnCuesTest, TurnBannerKeepsOffTheRackAndIsGoneInUnderTwoSeconds) {
    for (bool side1 : {true, false}) {
        SCOPED_TRACE(side1 ? "player 1's turn" : "player 2's turn");
        if (!side1) {
            // Player 2's turn is begun by hand instead of playing out player 1's.
            gm->player = false;
            gm->beginTurn();
        }
        const UiRect rack = rackOnScreen();
        double shown = 0, overRack = 0, lastShown = 0;
        const double from = Time::time();
        // 150 frames cover 2.5 s, well beyond the 1.5 s by which the banner must be gone.
        for (int f = 0; f < 150; ++f) {
            engine.step();
            if (bannerAlpha() <= 0) continue;
            shown += Time::deltaTime();
            // Kept apart from the sum in shown: a banner that vanished and came back late would
            // have a small sum but a late last moment.
            lastShown = Time::time() - from;
            if (overlap(screenRectOf(banner()), rack)) overRack += Time::deltaTime();
        }
        EXPECT_GT(shown, 1.0) << "the banner never really showed";
        EXPECT_LT(lastShown, 1.5);
        EXPECT_EQ(overRack, 0) << "the banner hid the rack";
    }
}

TEST_F(TurnCuesTest, StrikerPocketedDropsOutOfSightAndIsItselfAtItsNextTurn) {
    engine.runSeconds(0.5);
    GameObject& striker = body(holder1());
    MeshRenderer& mesh = *striker.getComponent<MeshRenderer>();
    const Vec2 rest = mesh.size;
    const Vec2 hole = g::holeCentres[3];
    const Vec3 from = striker.transform().position();
    const Vec3 toHole = Vec3{hole.x - from.x, hole.y - from.y, 0}.normalized();
    // The pull goes away from the hole, since the striker shoots opposite to the drag.
    pullAndRelease(from, toHole * -0.6f);
    runUntil([&] { return gm->strikerWasPocketed; }, 2);
    ASSERT_TRUE(gm->strikerWasPocketed) << "the striker never reached the pocket";
    // Waits out the drop animation plus a margin before judging its final size and colour.
    engine.runSeconds(player::drop.seconds + 0.1);
    EXPECT_LE(mesh.size.x, rest.x * 0.5f) << "it sits on the hole at full size";
    EXPECT_LT(mesh.sharedMaterial()->getColor("_Color").r, 0.5f);

    runUntil([&] { return !gm->player; }, 6);  // the foul passes the turn
    ASSERT_FALSE(gm->player);
    // Exact equality, because the look has to be restored and not merely grown back to nearly the
    // same.
    EXPECT_EQ(mesh.size, rest);
    EXPECT_EQ(mesh.sharedMaterial()->getColor("_Color"), Color::white());
}

TEST_F(TurnCuesTest, MarbleRolledIntoAHoleShrinksIntoIt) {
    // Puts the match into its released state without pushing the striker, so only the marble
    // moves.
    shoot({0, 0, 0});
    engine.runFrames(5);
    const Vec2 hole = g::holeCentres[3];
    GameObject& marble = marbleBody(0);
    auto& controller = *marble.getComponent<SnookerBallController>();
    MeshRenderer& mesh = *marble.getComponent<MeshRenderer>();
    const Vec2 rest = mesh.size;
    // Rolled from just inside the board's corner straight at the hole.
    const float depth = marble.transform().position().z;
    // Placed 0.15 to the left of the hole and 0.15 above it, about 0.21 away. At speed 1.2 along
    // the diagonal it arrives in roughly 0.2 s, well within the 3 s limit.
    marble.transform().setPosition({hole.x - 0.15f, hole.y + 0.15f, depth});
    rbOf(marble).setVelocity(Vec3{1, -1, 0}.normalized() * 1.2f);
    runUntil([&] { return controller.inHole; }, 3);
    ASSERT_TRUE(controller.inHole) << "the marble never reached the hole";
    engine.runSeconds(SnookerBallController::drop.seconds + 0.05);
    EXPECT_LE(mesh.size.x, rest.x * (SnookerBallController::drop.finalSize + 0.05f));
}

// A touch anywhere counts, even on the title, which is no control. After one, the hint must stay
// away for the following six seconds too.
TEST_F(TurnCuesTest, HintShowsNearTheStrikerOnAnUntouchedFirstTurnOnly) {
    struct Case {
        const char* name;
        double touchAt;  // seconds into the turn; negative: never
    };
    for (Case c : {Case{"untouched", -1}, Case{"touched at once", 0.2}, Case{"touched late", 3}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.touchAt >= 0) {
            engine.runSeconds(c.touchAt);
            const Vec2 title = screenOf({0, 2.1f, 0});  // the top bar's title: no control
            inject.pointerDown(title);
            engine.step();
            inject.pointerUp(title);
        }
        GameObject& shown = *GameObject::findObjectOfType<ShotHint>()->bubble;
        // In the touched cases this wait is expected to run to its end without the bubble
        // appearing.
        runUntil([&] { return shown.activeSelf(); }, 6);
        if (c.touchAt >= 0) {
            EXPECT_FALSE(shown.activeSelf());
            continue;
        }
        ASSERT_TRUE(shown.activeSelf()) << "no hint before the turn's time runs out";
        // The hint has to come while more than ten seconds of the turn are left to act on it.
        EXPECT_GT(gm->timer1, 10);
        const UiRect r = screenRectOf(shown);
        const Vec2 striker = screenOf(body(holder1()).transform().position());
        EXPECT_LT(std::abs(r.center().x - striker.x), r.w / 2);
        EXPECT_LT(std::abs(r.center().y - striker.y), 4 * marblePixels());
        // A box of 4 by 4 pixels centred on the striker: the bubble must be close, yet leave the
        // striker's middle visible.
        EXPECT_FALSE(overlap(r, {striker.x - 2, striker.y - 2, 4, 4})) << "over the striker";
        inject.pointerDown(striker);
        engine.step();
        EXPECT_FALSE(shown.activeSelf()) << "still there after the first touch";
        inject.pointerUp(striker);
        engine.step();
    }
}

TEST_F(TurnCuesTest, TurnTimerShowsItsSecondsInTheLastFiveOnly) {
    auto* tint = gm->player1TimerImage->gameObject().getComponent<TimerRingTint>();
    auto* other = gm->player2TimerImage->gameObject().getComponent<TimerRingTint>();
    struct Case {
        float left;
        const char* shown;  // "" when hidden
    };
    // The number is the time left rounded up: 4.95 reads 5, 3.2 reads 4 and 0.5 reads 1. At 5.5
    // the badge is still hidden, so a 6 never shows.
    for (Case c :
         {Case{12, ""}, Case{5.5f, ""}, Case{4.95f, "5"}, Case{3.2f, "4"}, Case{0.5f, "1"}}) {
        SCOPED_TRACE(c.left);
        // The clock is set directly, and the two frames that follow take only about 0.03 s off it,
        // too little to change the expected number.
        gm->timer1 = c.left;
        engine.runFrames(2);  // the ring's fill, then its look
        EXPECT_EQ(tint->secondsBadge->activeSelf(), *c.shown != 0);
        if (*c.shown) {
            EXPECT_EQ(tint->secondsLabel->text, c.shown);
        }
        EXPECT_FALSE(other->secondsBadge->activeSelf()) << "the waiting side's timer";
    }
    shoot({0.3f, 0, 0});  // a released shot stops the clock: no number over it
    engine.step();
    EXPECT_FALSE(tint->secondsBadge->activeSelf());
}

}  // namespace
}  // namespace ts
