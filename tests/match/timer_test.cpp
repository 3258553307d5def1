// Deferred tasks: when they run, what freezes them, and what drops them.

#include "base/timer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/log.h"
#include "platform/time.h"

namespace ts {
namespace {

// Schedules small counting tasks on a host behaviour and steps the engine by frames, 60 to the
// second, to see when and whether they run. A task belongs to its host: it is dropped when the
// host's object is destroyed or deactivated, yet outlives disabling the behaviour alone.
struct Host : Behaviour {};

class TimerTest : public ::testing::Test {
  protected:
    Engine engine;
    Host& host = GameObject::create("host").addComponent<Host>();
    int runs = 0;
    double ranAt = -1;
    // Both results live in the fixture: runs counts every call, while ranAt keeps the time of the
    // latest one.
    Task counting() {
        return [this] {
            ++runs;
            ranAt = Time::time();
        };
    }
};

TEST_F(TimerTest, RunsOnTheFirstFrameAtOrAfterTheDelayAndNeverInsideSchedule) {
    engine.runFrames(1);
    double scheduledAt = Time::time();
    Timer::Schedule(host, 1.0f, counting());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Timer::behaviour.get(), &host);
    // After 59 frames the delay is one frame short, and the 60th completes the second.
    engine.runFrames(59);
    EXPECT_EQ(runs, 0);
    engine.runFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(ranAt - scheduledAt, 1.0, 1e-6);
    engine.runFrames(120);
    EXPECT_EQ(runs, 1);

    // Even a zero delay waits for the next frame, so a caller can finish its own work before the
    // task runs.
    Timer::Schedule(host, 0.0f, counting());
    EXPECT_EQ(runs, 1);
    engine.runFrames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, FrozenWhileTheTimeScaleIsZero) {
    Timer::Schedule(host, 1.0f, counting());
    Time::setTimeScale(0);
    engine.runFrames(600);  // ten seconds of frames at scale 0 do not count
    EXPECT_EQ(runs, 0);
    Time::setTimeScale(1);
    engine.runFrames(59);
    EXPECT_EQ(runs, 0);
    // Two frames, so the task may fall on the 60th or the 61st counted frame.
    engine.runFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, DroppedWithoutErrorWhenTheHostIsDestroyedOrDeactivated) {
    Host& other = GameObject::create("other").addComponent<Host>();
    Timer::Schedule(host, 0.5f, counting());
    Timer::Schedule(other, 0.5f, counting());
    std::size_t logStart = Log::lineCount();
    destroy(&host.gameObject());
    other.gameObject().setActive(false);
    engine.runFrames(60);
    // Reactivating the object must not revive the task that was dropped with it.
    other.gameObject().setActive(true);
    engine.runFrames(60);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Log::contains("error", logStart));
    EXPECT_FALSE(Log::contains("failed", logStart));
}

TEST_F(TimerTest, DisablingOnlyTheHostBehaviourKeepsItsTasks) {
    Timer::Schedule(host, 0.1f, counting());
    host.setEnabled(false);
    engine.runFrames(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, IdenticalSchedulesRunTwice) {
    Task task = counting();
    Timer::Schedule(host, 0.25f, task);
    Timer::Schedule(host, 0.25f, task);
    // Both are due after 15 frames. Equal tasks are not merged.
    engine.runFrames(20);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, AMissingTaskIsReportedAndOtherTasksStillRun) {
    std::size_t logStart = Log::lineCount();
    Timer::Schedule(host, 0.1f, Task{});
    Timer::Schedule(host, 0.1f, counting());
    engine.runFrames(10);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Log::contains("ended by an error", logStart));
    // The failed task has to be removed as well, not just reported.
    EXPECT_EQ(host.routineCount(), 0u);
}

}  // namespace
}  // namespace ts
