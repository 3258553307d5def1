// A person's shot against another machine, through the session both machines run, on the
// shipped match scene: the person slides the holder on frames of their own and lets go late;
// the other machine moves it once, on the planner's frame, when the shot comes. Both boards
// come out of the shot the same to the bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "app/match_watch.h"
#include "app/online_session.h"
#include "engine/replay/world_hash.h"
#include "match/game_manager.h"
#include "platform/online_room.h"
#include "tests/scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

class PersonPlacementTest : public BuiltSceneTest {
  protected:
    using Step = std::function<void(OnlineSession&, int)>;

    /// One machine's view of the match's first shot (seat 1's), 600 frames played: `person`
    /// runs before each frame that plays, given its number; `roomSays` before every frame, played
    /// or held, given the frame's number (by default the shot comes at once, or once the
    /// person let go).
    std::uint64_t play(int seat, const Step& person, const Step& roomSays = {}) {
        Random::seed(kSeed);
        loadMatch();
        OnlineRoom room("ws://127.0.0.1:1");  // never joined: what the session sends goes nowhere
        OnlineSession session(room, seat);
        gameManager& m = *gameManager::instance;
        m.releaseGate = &session;
        MatchWatch watch;
        session.onMessage("turn", OnlineValue::map({{"turn", 1}, {"seat", 1}, {"timeLeftMs", 0}}));
        int played = 0;
        bool shotSent = false;
        for (int frame = 0; played < 600 && frame < 5000; ++frame) {
            if (roomSays) {
                roomSays(session, frame);
            } else if (!shotSent && (!person || released_)) {
                session.onMessage("shot", shot_);
                shotSent = true;
            }
            if (!session.mayStep(m)) continue;
            if (person) person(session, played);
            session.beforeFrame(m);
            engine.step(0.02);
            watch.afterFrame();
            session.afterFrame(m, watch.result());
            ++played;
        }
        m.releaseGate = nullptr;
        released_ = false;
        return bodiesStateHash();
    }

    OnlineValue shot_ = OnlineValue::map({{"turn", 1},
                                          {"seat", 1},
                                          {"x", 0.25},
                                          {"dirX", 0.0},
                                          {"dirY", -1.0},
                                          {"dirZ", 0.0},
                                          {"pull", 0.8},
                                          {"force", 15.0}});
    bool released_ = false;
};

TEST_F(PersonPlacementTest, APersonsLateShotComesOutAsOnTheMachineThatOnlySawIt) {
    // The other machine: seat 2, the shot reaches it at once and fires on the planner's frames.
    const std::uint64_t remote = play(2, {});
    // The person: slides the holder about from frame 3 to 40, ends at 0.25, lets go at 150.
    const auto person = [&](OnlineSession& session, int frame) {
        gameManager& m = *gameManager::instance;
        if (frame >= 3 && frame <= 40 && m.player1Slider) {
            const float x = frame == 40 ? 0.25f : (frame % 2 ? -0.4f : 0.55f) * frame / 40;
            m.player1Slider->setValue(x);
        }
        if (frame == 150) {
            EXPECT_TRUE(session.holdRelease(true, {0.25f, {0, -1, 0}, 0.8f, 15}));
            released_ = true;
        }
    };
    const std::uint64_t local = play(1, person);
    EXPECT_EQ(local, remote);
}

TEST_F(PersonPlacementTest, ASideThatDroppedWaitsAndTakesTheShotItMissedFromTheRoomsState) {
    const std::uint64_t straight = play(2, {});
    // Dropped at frame 5, before the shot; back at frame 300, told the turn's shot. The room
    // may repeat the shot itself too: it fires once.
    for (const bool repeated : {false, true}) {
        SCOPED_TRACE(repeated ? "the shot repeated after the state" : "the state alone");
        int playedWhileAway = 0;
        const auto room = [&](OnlineSession& session, int frame) {
            if (frame == 5) session.connectionLost();
            if (frame > 5 && frame < 300 && session.mayStep(*gameManager::instance))
                ++playedWhileAway;
            if (frame != 300) return;
            OnlineValue state = OnlineValue::map({{"seat", 2},
                                                  {"phase", "aiming"},
                                                  {"turn", 1},
                                                  {"toMove", 1},
                                                  {"timeLeftMs", 20000},
                                                  {"reported", false},
                                                  {"resyncs", 0}});
            state.set("shot", shot_);
            session.onMessage("state", state);
            if (repeated) session.onMessage("shot", shot_);
        };
        EXPECT_EQ(play(2, {}, room), straight);
        EXPECT_EQ(playedWhileAway, 0) << "the board went on while the room could not be heard";
    }
}

}  // namespace
}  // namespace ts::test
