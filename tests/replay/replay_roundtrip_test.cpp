// A match the autoplayer recorded plays back in a fresh game to the same end, bit for bit: the
// same counts and winner and every body where the recording left it, also when interstitials
// were shown and closed, the exit panel was opened and closed, and the idle panel came up. A
// file altered after recording parts from it, and the playback says at which frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/driver_paths.h"
#include "app/replay_run.h"
#include "app/replay_setup.h"
#include "app/runtime.h"
#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/replay/replay_recorder.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "tests/support/quick_game.h"

namespace ts {
namespace {

/// Where every body is, bit for bit, and the clocks.
struct EndState {
    std::vector<float> bodies;
    double time = 0, unscaledTime = 0;
    long long frames = 0;

    static EndState now() {
        EndState s;
        for (Rigidbody* body : Physics::allBodies()) {
            Vec3 p = body->gameObject().transform().position();
            Quat q = body->gameObject().transform().rotation();
            Vec3 v = body->velocity();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z})
                s.bodies.push_back(f);
        }
        s.time = Time::time();
        s.unscaledTime = Time::unscaledTime();
        s.frames = Time::frameCount();
        return s;
    }
    bool sameBits(const EndState& o) const {
        return bodies.size() == o.bodies.size() &&
               std::memcmp(bodies.data(), o.bodies.data(), bodies.size() * sizeof(float)) == 0 &&
               std::memcmp(&time, &o.time, sizeof time) == 0 &&
               std::memcmp(&unscaledTime, &o.unscaledTime, sizeof time) == 0 && frames == o.frames;
    }
};

std::filesystem::path replayFolder(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("replays_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

using test::quickGame;

struct Recording {
    MatchResult result;
    ReplayFile file;
    EndState end;
};

struct Case {
    const char* name;
    const char* scene;
    unsigned long long seed;
    bool offline;
    double maxSeconds;
    Player1 player1;
    /// Hears every shot of the recorded match.
    std::function<void(const ShotReport&)> onShot;
    /// What the recording must show for the case to test what it says.
    std::function<void(const Recording&)> check;
};

Recording record(const Case& c) {
    Log::setEcho(false);
    Recording r;
    Runtime runtime(quickGame(c.seed, c.offline));
    AutoplayOptions ao;
    ao.player1 = c.player1;
    ao.scene = c.scene;
    ao.seed = c.seed;
    ao.maxSeconds = c.maxSeconds;
    ao.replayDir = replayFolder(c.name);
    r.result = playMatch(runtime, ao, c.onShot);
    r.end = EndState::now();
    std::string refused;
    auto file = readReplayFile(r.result.replayFile, refused);
    EXPECT_TRUE(file) << refused;
    if (file) r.file = *file;
    std::filesystem::remove_all(*ao.replayDir);
    return r;
}

struct Playback {
    ReplayOutcome outcome;
    EndState end;
};

Playback play(const ReplayFile& file) {
    Playback p;
    Runtime runtime(replayRuntimeOptions(file, true));
    EXPECT_EQ(replayRefusal(file), "");
    p.outcome = playReplay(runtime, file);
    p.end = EndState::now();
    return p;
}

int notices(const ReplayFile& file, AdFormat format, AdNoticeKind kind) {
    int n = 0;
    for (const ReplayEvent& e : file.events)
        if (const auto* a = std::get_if<AdNotice>(&e.what))
            n += a->format == format && a->kind == kind;
    return n;
}

GameObject* named(GameObject* root, std::string_view name) {
    if (!root || root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (GameObject* found = named(root->child(i), name)) return found;
    return nullptr;
}

/// A press and a lift at the centre of the object named `name` under `path`.
void tap(InputInjector& finger, const char* path, const char* name) {
    GameObject* o = named(resolvePath(path), name);
    ASSERT_NE(o, nullptr) << path << " " << name;
    auto* rect = o->getComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    rect->forceLayout();
    Vec2 at = rect->screenRect().center();
    finger.pointerDown(at);
    finger.pointerUp(at);
}

const Case kCases[] = {
    {"against_the_computer",
     "VsComputer",
     4,
     true,
     1800,
     Player1::Planner,
     {},
     [](const Recording& r) { EXPECT_TRUE(r.result.over) << describeResult(r.result); }},
    {"interstitials_shown",
     "VsPlayer",
     5,
     false,
     240,
     Player1::Planner,
     {},
     [](const Recording& r) {
         EXPECT_GT(notices(r.file, AdFormat::Interstitial, AdNoticeKind::Opened), 0);
         EXPECT_GT(notices(r.file, AdFormat::Interstitial, AdNoticeKind::Closed), 0);
     }},
    {"exit_panel_opened_and_closed", "VsComputer", 6, true, 240, Player1::Planner,
     [](const ShotReport& s) {
         if (s.number != 3) return;
         InputInjector finger(*InputSystem::current());
         tap(finger, "Canvas", "Back");
         // The panel's answers have a place on screen once it is up.
         Engine::current()->runFrames(3);
         tap(finger, "Canvas/ExitPanel", "No");
     },
     [](const Recording& r) {
         // The panel stops the game's clock while it is up; nothing else does offline.
         EXPECT_GT(r.end.unscaledTime - r.end.time, 0.01);
         EXPECT_GT(r.result.shots, 4) << describeResult(r.result);
     }},
    // Nobody touches the screen while the computer plays both sides: the idle panel comes up.
    {"idle_panel_up",
     "VsComputer",
     2,
     true,
     300,
     Player1::Computer,
     {},
     [](const Recording& r) { EXPECT_GT(r.result.idleTaps, 0) << describeResult(r.result); }},
};

class ReplayRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayRoundTrip, PlaysBackToTheRecordedEndBitForBit) {
    const Case& c = GetParam();
    Recording rec = record(c);
    ASSERT_GT(rec.file.frames, 0);
    c.check(rec);
    Playback back = play(rec.file);
    EXPECT_FALSE(back.outcome.divergedAt)
        << "frame " << back.outcome.divergedAt.value_or(-1) << ": " << back.outcome.divergence;
    EXPECT_EQ(back.outcome.frames, rec.file.frames);
    EXPECT_EQ(describeResult(back.outcome.result), describeResult(rec.result));
    EXPECT_EQ(back.outcome.result.winner, rec.result.winner);
    EXPECT_TRUE(back.end.sameBits(rec.end));
}

INSTANTIATE_TEST_SUITE_P(Matches, ReplayRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// One pointer event moved after recording (a lift, where a pull is measured): the game plays
// another match from that shot on, and the playback names a frame at or after the event's
// (never before it) and stops there.
TEST(ReplayDivergence, AnAlteredEventIsFoundAtItsFrameAndThePlaybackStopsThere) {
    Recording rec = record(kCases[0]);
    ReplayFile altered = rec.file;
    int changedAt = -1;
    int lifts = 0;
    for (ReplayEvent& e : altered.events)
        if (auto* in = std::get_if<InputEvent>(&e.what))
            if (auto* lift = std::get_if<PointerUpEvent>(in); lift && ++lifts == 5) {
                lift->position.x += 25;
                lift->position.y += 25;
                changedAt = e.frame;
                break;
            }
    ASSERT_GE(changedAt, 0);
    Playback back = play(altered);
    ASSERT_TRUE(back.outcome.divergedAt);
    EXPECT_GE(*back.outcome.divergedAt, changedAt);
    // It stops at the frame where it parted: no match of its own is played past it.
    EXPECT_EQ(back.outcome.frames, *back.outcome.divergedAt + 1);
    EXPECT_FALSE(back.end.sameBits(rec.end));
}

// A window's frames take what the wall clock gives: uneven steps, a long stall. The recording
// keeps them (rounded to whole milliseconds, the rounding carried) and the playback takes the
// same steps, so presses that landed mid-turn land on the same frames again.
TEST(ReplayWindowSteps, UnevenFrameStepsPlayBackToTheBit) {
    Log::setEcho(false);
    ReplayFile file;
    EndState end;
    {
        Runtime runtime(quickGame(9, true));
        ASSERT_TRUE(runtime.startScene("VsComputer"));
        ReplayRecorder recorder(replayFileFor("VsComputer", 9, 0.02));
        InputInjector finger(*InputSystem::current());
        const double steps[] = {0.0161, 0.0172, 0.0169, 0.0334, 0.0158, 0.0999, 0.0166};
        for (int i = 0; i < 900; ++i) {
            if (i % 150 == 40) finger.pointerDown({225, 640});
            if (i % 150 == 43) finger.pointerMove({215, 760});
            if (i % 150 == 47) finger.pointerUp({215, 760});
            runtime.engine().step(steps[i % 7]);
        }
        file = recorder.finish();
        end = EndState::now();
    }
    EXPECT_EQ(file.frames, 900);
    ASSERT_EQ(file.steps.size(), 899u);  // every frame but the first, whose step is exact
    int ms = 0;
    for (auto [frame, step] : file.steps) ms += step;
    // The carried rounding keeps the clock within a millisecond of the window's.
    EXPECT_NEAR(ms / 1000.0, end.unscaledTime - file.firstStep - file.clock.unscaledTime, 0.001);
    Playback back = play(file);
    EXPECT_FALSE(back.outcome.divergedAt) << back.outcome.divergence;
    EXPECT_TRUE(back.end.sameBits(end));
}

}  // namespace
}  // namespace ts
