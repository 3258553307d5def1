// Autoplay in a window plays at the speed a player would see: frames of the fixed step wait for
// the wall clock, a late frame is made up, a long stall does not turn into a burst.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/runtime.h"
#include "platform/time.h"
#include "support/quick_game.h"

namespace ts {
namespace {

// Time passes only as the test says: each frame takes `work` seconds, and a sleep ends when due.
struct FakeClock final : FramePacer::Clock {
    double t = 100;
    int sleeps = 0;
    double now() override { return t; }
    void sleepUntil(double when) override {
        ++sleeps;
        if (when > t) t = when;
    }
};

constexpr double kStep = 1.0 / 60;

TEST(FramePacer, FramesTakeTheTimeTheyStandForWhateverTheirWork) {
    struct Case {
        const char* what;
        std::vector<double> work;  // seconds of work per frame, in turn
        double wall;               // wall seconds the frames take in all
    } cases[] = {
        // The first frame starts the cadence: it is shown as soon as it is ready.
        {"quick frames wait out their step", std::vector<double>(600, 0.002), 0.002 + 599 * kStep},
        {"a late frame is made up by the next ones",
         [] {
             std::vector<double> w(120, 0.002);
             w[10] = 0.05;
             return w;
         }(),
         0.002 + 119 * kStep},
        {"frames slower than their step are not slowed further", std::vector<double>(60, 0.03),
         60 * 0.03},
        {"after a long stall the cadence starts again, with no burst",
         [] {
             std::vector<double> w(61, 0.002);
             w[1] = 2.0;
             return w;
         }(),
         0.002 + 2.0 + 59 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        FramePacer pacer(clock);
        const double start = clock.t;
        for (double work : c.work) {
            clock.t += work;
            pacer.frameDone(kStep);
        }
        EXPECT_NEAR(clock.t - start, c.wall, 0.003);
    }
}

TEST(FramePacer, AfterAStallQuickFramesArePacedAtOnce) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.frameDone(kStep);
    clock.t += 1.0;  // the window was dragged, say
    pacer.frameDone(kStep);
    std::vector<double> shown;
    for (int i = 0; i < 5; ++i) {
        const double before = clock.t;
        pacer.frameDone(kStep);
        shown.push_back(clock.t - before);
    }
    for (double s : shown) EXPECT_NEAR(s, kStep, 1e-9);
}

TEST(FramePacer, ARuntimeShownAtRealSpeedPlaysItsFramesOnTheClock) {
    for (bool realSpeed : {false, true}) {
        SCOPED_TRACE(realSpeed ? "shown at real speed" : "as fast as it goes");
        RuntimeOptions o = test::quickGame(1);
        o.frameStep = kStep;
        Runtime runtime(o);
        ASSERT_TRUE(runtime.startScene("VsComputer"));
        FakeClock clock;
        if (realSpeed) runtime.showAtRealSpeed(clock);
        const double start = clock.t, gameStart = Time::unscaledTime();
        runtime.engine().runSeconds(5);
        const double played = Time::unscaledTime() - gameStart;
        EXPECT_NEAR(played, 5, kStep);
        // Every frame after the first waits for its sixtieth of a second.
        EXPECT_NEAR(clock.t - start, realSpeed ? played - kStep : 0, 1e-4);
    }
}

}  // namespace
}  // namespace ts
