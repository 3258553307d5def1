// A window runs the game in whole steps of 1/60 s on real time, whatever its display's rate:
// the same fingers at the same game steps end on the same board, bit for bit, at 30, 60 and
// 144 frames a second. Events are taken once a display frame and the screen is drawn once.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/finger_player.h"
#include "app/frame_pacer.h"
#include "app/interruption_taps.h"
#include "app/match_watch.h"
#include "app/runtime.h"
#include "engine/input/input_system.h"
#include "engine/replay/world_hash.h"
#include "platform/log.h"
#include "platform/time.h"

namespace ts {
namespace {

constexpr double kGameStep = 1.0 / 60;

// A display refreshing `hz` times a second: time moves on only by whole refreshes, and a sleep
// wakes at the first refresh that is due.
struct DisplayClock final : FramePacer::Clock {
    explicit DisplayClock(int rate) : hz(rate) {}
    int hz;
    long long refreshes = 0;
    double now() override { return double(refreshes) / hz; }
    void sleepUntil(double when) override {
        while (now() < when) ++refreshes;
    }
    /// A drawn frame is shown at the next refresh.
    void present() { ++refreshes; }
};

RuntimeOptions windowLike() {
    RuntimeOptions o;
    o.memoryStore = true;
    o.offline = true;
    o.frameStep = kGameStep;
    o.seed = 7;
    return o;
}

struct Outcome {
    std::uint64_t board = 0;
    double gameTime = 0;
    MatchResult result;
};

// Both sides played by fingers, each taking its part of a shot between game steps; the board
// is read at the end of game step `last`.
class TwoFingers final : public EngineSystem {
  public:
    TwoFingers(InputSystem& input, long long last)
        : last_(last), taps_(input), side1_(input, 1, 7), side2_(input, 2, 7) {}
    void frameDrawn() override {
        watch_.afterFrame();
        if (Time::frameCount() == last_)
            outcome = {worldStateHash(), Time::time(), watch_.result()};
        if (taps_.beforeFrame()) return;
        side1_.beforeFrame();
        side2_.beforeFrame();
    }
    Outcome outcome;

  private:
    long long last_;
    MatchWatch watch_;
    InterruptionTaps taps_;
    FingerPlayer side1_, side2_;
};

Outcome playOnDisplay(int hz, long long gameSteps) {
    Runtime runtime(windowLike());
    EXPECT_TRUE(runtime.startScene("VsPlayer"));
    TwoFingers fingers(*InputSystem::current(), Time::frameCount() + gameSteps);
    runtime.engine().addSystem(fingers);
    DisplayClock clock(hz);
    DisplayLoop display(runtime.engine(), clock);
    for (long long steps = 0; steps < gameSteps;) {
        const int ran = display.frame();
        if (ran > 0) clock.present();
        steps += ran;
    }
    runtime.engine().removeSystem(fingers);
    return fingers.outcome;
}

TEST(DisplayRate, TheSameShotsEndOnTheSameBoardAtEveryDisplayRate) {
    // Long enough for several shots, marbles sunk and turns handed over.
    constexpr long long kSteps = 60 * 45;
    const Outcome at60 = playOnDisplay(60, kSteps);
    ASSERT_GE(at60.result.shots, 3) << "too few shots to tell two boards apart";
    EXPECT_GT(at60.result.count1 + at60.result.count2 + at60.result.fouls, 0);
    for (int hz : {30, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " frames a second");
        const Outcome o = playOnDisplay(hz, kSteps);
        EXPECT_EQ(o.board, at60.board);
        EXPECT_EQ(o.gameTime, at60.gameTime);
        EXPECT_EQ(o.result.shots, at60.result.shots);
        EXPECT_EQ(o.result.fouls, at60.result.fouls);
        EXPECT_EQ(o.result.count1, at60.result.count1);
        EXPECT_EQ(o.result.count2, at60.result.count2);
    }
}

// Counts what each game step of a display frame saw.
struct StepLog final : EngineSystem {
    int pumps = 0, draws = 0;
    std::vector<std::pair<bool, bool>> pressReleasePerStep;
    void clear() {
        pumps = draws = 0;
        pressReleasePerStep.clear();
    }
    void takePlatformEvents() override { ++pumps; }
    void render() override { ++draws; }
    void pointerEvents() override {
        const InputState& s = InputSystem::current()->state();
        pressReleasePerStep.emplace_back(s.pointerPressed(), s.pointerReleased());
    }
};

TEST(DisplayRate, ADisplayFrameTakesEventsOnceDrawsOnceAndKeepsAQuickTapAClick) {
    struct Case {
        int hz;
        std::vector<std::pair<bool, bool>> seen;  // press, release by game step
    } cases[] = {
        // Two game steps a frame: the press goes to the first, the lift to the second.
        {30, {{true, false}, {false, true}}},
        // One a frame: the lift waits for the next frame's step.
        {60, {{true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " frames a second");
        Runtime runtime(windowLike());
        ASSERT_TRUE(runtime.startScene("VsPlayer"));
        StepLog log;
        runtime.engine().addSystem(log);
        DisplayClock clock(c.hz);
        DisplayLoop display(runtime.engine(), clock);
        display.frame();  // the first frame shows at once; the cadence starts here
        clock.present();
        log.clear();
        // A press and a lift the platform delivered within one display frame.
        InputSystem::current()->push(PointerDownEvent{{225, 400}});
        InputSystem::current()->push(PointerUpEvent{{225, 400}});
        const int steps = display.frame();
        EXPECT_EQ(steps, int(c.seen.size()));
        EXPECT_EQ(log.pumps, 1);
        EXPECT_EQ(log.draws, 1);
        EXPECT_EQ(log.pressReleasePerStep, c.seen);
        if (c.seen.size() == 1) {
            clock.present();
            display.frame();
            EXPECT_EQ(log.pressReleasePerStep.back(), std::make_pair(false, true));
        }
        runtime.engine().removeSystem(log);
    }
}

TEST(DisplayRate, AFastDisplayWaitsForTheNextStepAndLosesNoEvent) {
    Runtime runtime(windowLike());
    ASSERT_TRUE(runtime.startScene("VsPlayer"));
    StepLog log;
    runtime.engine().addSystem(log);
    DisplayClock clock(144);
    DisplayLoop display(runtime.engine(), clock);
    display.frame();
    clock.present();
    const long long frame = Time::frameCount();
    InputSystem::current()->push(PointerDownEvent{{225, 400}});
    EXPECT_EQ(display.frame(), 0);  // 1/144 s is not yet a game step: nothing runs or is drawn
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_NEAR(clock.now(), 3.0 / 144, 1e-12) << "slept to the refresh the step falls due in";
    EXPECT_EQ(display.frame(), 1);
    ASSERT_FALSE(log.pressReleasePerStep.empty());
    EXPECT_TRUE(log.pressReleasePerStep.back().first);
    runtime.engine().removeSystem(log);
}

TEST(DisplayRate, AStallCatchesUpABoundedNumberOfStepsAndSaysSo) {
    Runtime runtime(windowLike());
    ASSERT_TRUE(runtime.startScene("VsPlayer"));
    Engine& engine = runtime.engine();
    const std::size_t firstLine = Log::lineCount();
    EXPECT_EQ(engine.runDisplayFrame(0.1), 6);  // a short hitch is caught up whole
    EXPECT_EQ(engine.droppedGameSteps(), 0);
    const int cap = engine.options().maxCatchUpSteps;
    EXPECT_EQ(engine.runDisplayFrame(2.0), cap);  // the window was dragged for two seconds
    EXPECT_EQ(engine.droppedGameSteps(), 120 - cap);
    EXPECT_TRUE(Log::contains("game steps dropped", firstLine));
    // Nothing of the stall is owed afterwards: the next frame runs one step, not a burst.
    EXPECT_EQ(engine.runDisplayFrame(kGameStep), 1);
    // A replay watched at 4x may run four times the steps before any is dropped.
    EXPECT_EQ(engine.runDisplayFrame(0.1, 4), 24);
    EXPECT_EQ(engine.droppedGameSteps(), 120 - cap);
}

}  // namespace
}  // namespace ts
