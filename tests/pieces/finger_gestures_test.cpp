// What a person's finger does on the shipped "VsPlayer" scene, through the real input path, for
// either side: quick flicks, a press on the striker's edge and a pull that ends over the slider
// shoot away from the finger without the striker moving first; a press on the slider places the
// striker exactly as far as the finger moves sideways and shoots nothing.

#include <cmath>
#include <string>
#include <vector>

#include "assets/scenes/match_geometry.h"
#include "match/game_manager.h"
#include "pieces/striker_area.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

/// One pointer event: where, from the striker's centre or the slider handle's, in pixels, with
/// y pointing toward the side's own edge of the screen (player 1's bottom, player 2's top).
struct Touch {
    enum Kind { Down, Move, Up } kind;
    enum From { Striker, StrikerEdge, Handle } from;
    Vec2 offset;
};
/// The events of one frame each.
using Gesture = std::vector<std::vector<Touch>>;

struct Case {
    const char* name;
    Gesture gesture;
    bool shoots;
};

const Vec2 kPull{24, 110};  // about 0.65 world units back and a little aside

const Case kCases[] = {
    {"quick flick, one drag frame",
     {{{Touch::Down, Touch::Striker, {}}},
      {{Touch::Move, Touch::Striker, kPull}},
      {{Touch::Up, Touch::Striker, kPull}}},
     true},
    {"quick flick, two drag frames",
     {{{Touch::Down, Touch::Striker, {}}},
      {{Touch::Move, Touch::Striker, kPull * 0.5f}},
      {{Touch::Move, Touch::Striker, kPull}},
      {{Touch::Up, Touch::Striker, kPull}}},
     true},
    {"flick that moves in the frame it presses",
     {{{Touch::Down, Touch::Striker, {}}, {Touch::Move, Touch::Striker, kPull}},
      {{Touch::Up, Touch::Striker, kPull}}},
     true},
    {"flick lifted in the frame it moves",
     {{{Touch::Down, Touch::Striker, {}}},
      {{Touch::Move, Touch::Striker, kPull}, {Touch::Up, Touch::Striker, kPull}}},
     true},
    {"press on the striker's edge",
     {{{Touch::Down, Touch::StrikerEdge, {}}},
      {{Touch::Move, Touch::StrikerEdge, kPull * 0.5f}},
      {{Touch::Move, Touch::StrikerEdge, kPull}},
      {},
      {{Touch::Up, Touch::StrikerEdge, kPull}}},
     true},
    {"pull back that ends over the slider",
     {{{Touch::Down, Touch::Striker, {}}},
      {{Touch::Move, Touch::Handle, {}}},
      {},
      {{Touch::Up, Touch::Handle, {}}}},
     true},
    {"press on the slider that moves onto the board",
     {{{Touch::Down, Touch::Handle, {}}},
      {{Touch::Move, Touch::Handle, {30, -40}}},
      {{Touch::Move, Touch::Handle, {30, -90}}},
      {},
      {{Touch::Up, Touch::Handle, {30, -90}}}},
     false},
};

class FingerGestureTest : public BuiltSceneTest {
  protected:
    /// A fresh match at `side`'s first turn, or at the turn after it, as after sinking an own
    /// marble without touching the slider.
    void turnOf(int side, bool again) {
        loadMatch("VsPlayer");
        gm = gameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        if (side == 2) {
            gm->player = false;
            gm->beginTurn();
        }
        if (again) gm->beginTurn();
        engine.runSeconds(0.5);
    }
    GameObject& holder(int side) { return side == 1 ? *gm->striker1 : *gm->striker2; }
    Rigidbody& striker(int side) { return *holder(side).child(1)->getComponent<Rigidbody>(); }
    Slider& slider(int side) { return side == 1 ? *gm->player1Slider : *gm->player2Slider; }
    Vec2 handleCentre(int side) {
        return slider(side).handleRect->getComponent<RectTransform>()->screenRect().center();
    }
    /// Where a touch lands on screen, for `side`, with the striker and the handle where they
    /// stood when the gesture began.
    Vec2 screenAt(const Touch& t, int side, Vec2 strikerAt, Vec2 handleAt) const {
        const float back = side == 1 ? 1.0f : -1.0f;
        const Vec2 offset{t.offset.x, t.offset.y * back};
        const float radius = match_geometry::strikerRadius * Camera::main()->pixelsPerUnit() * 0.9f;
        switch (t.from) {
            case Touch::Striker:
                return strikerAt + offset;
            case Touch::StrikerEdge:
                return strikerAt + Vec2{radius, 0} + offset;
            case Touch::Handle:
                return handleAt + offset;
        }
        return {};
    }

    gameManager* gm = nullptr;
};

TEST_F(FingerGestureTest, EveryPullDoesWhatTheFingerMeant) {
    struct Turn {
        int side;
        bool again;
    };
    for (const Turn turn : {Turn{1, false}, Turn{2, false}, Turn{1, true}, Turn{2, true}})
        for (const Case& c : kCases) {
            const int side = turn.side;
            SCOPED_TRACE(std::string(c.name) + ", player " + std::to_string(side) +
                         (turn.again ? ", a turn again" : ", first turn"));
            turnOf(side, turn.again);
            const Vec2 strikerAt = screenOf(striker(side).transform().position());
            const Vec2 handleAt = handleCentre(side);
            const Vec3 restingAt = striker(side).transform().position();
            const float valueBefore = slider(side).value();
            const float holderBefore = holder(side).transform().position().x;
            Vec2 lift{};
            bool strikerMovedBeforeTheLift = false;
            for (const std::vector<Touch>& frame : c.gesture) {
                bool lifts = false;
                for (const Touch& t : frame) {
                    const Vec2 at = screenAt(t, side, strikerAt, handleAt);
                    if (t.kind == Touch::Down) inject.pointerDown(at);
                    if (t.kind == Touch::Move) inject.pointerMove(at);
                    if (t.kind == Touch::Up) {
                        inject.pointerUp(at);
                        lift = at;
                        lifts = true;
                    }
                }
                engine.step();
                const Vec3 now = striker(side).transform().position();
                if (!lifts && c.shoots && Vec3::distance(now, restingAt) > 1e-5f)
                    strikerMovedBeforeTheLift = true;
            }
            const Vec3 v = striker(side).velocity();
            if (c.shoots) {
                EXPECT_FALSE(strikerMovedBeforeTheLift) << "the striker moved under the finger";
                if (gm->placing || v.length() < 0.5f) {
                    ADD_FAILURE() << "fired nothing";
                    continue;
                }
                // Away from where the finger left the screen, seen from the striker's centre.
                const Vec3 liftWorld = Camera::main()->screenToWorld(lift, 10);
                const Vec2 away = Vec2{restingAt.x - liftWorld.x, restingAt.y - liftWorld.y};
                const Vec2 flight{v.x, v.y};
                EXPECT_GT(
                    (away.x * flight.x + away.y * flight.y) / (away.length() * flight.length()),
                    0.999f);
            } else {
                EXPECT_TRUE(gm->placing) << "a placement fired a shot";
                EXPECT_EQ(v, Vec3{});
                // As far as the finger went sideways, no jump: the handle follows the finger and
                // the holder the handle.
                const float perPixel = (slider(side).maxValue - slider(side).minValue) /
                                       (slider(side)
                                            .handleRect->parent()
                                            ->getComponent<RectTransform>()
                                            ->screenRect()
                                            .w);
                EXPECT_NEAR(slider(side).value() - valueBefore, 30 * perPixel, 1e-3f);
                EXPECT_NEAR(holder(side).transform().position().x, slider(side).value(), 1e-4f)
                    << "the striker does not stand where the handle shows it";
                // The match's first turn opens with player 1's handle off the centred holder
                // (the first value moves nothing), so only there does the holder catch up.
                if (holderBefore == valueBefore) {
                    EXPECT_NEAR(holder(side).transform().position().x - holderBefore, 30 * perPixel,
                                1e-3f)
                        << "the striker jumped";
                }
            }
        }
}

}  // namespace
}  // namespace ts::test
