// Routines of one behaviour resume in the order they were started, whatever they wait for and
// however many are waiting; a stop from inside one drops the rest of the pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/time.h"

namespace ts {
namespace {

struct Host : Behaviour {
    /// Every host's entries, in the order they were made.
    static inline std::vector<std::string> everyone;
    std::vector<std::string> log;
    int tickingFromUpdate = 0;
    bool noteUpdates = false;
    void update() override {
        if (tickingFromUpdate > 0) startRoutine(ticking("u", tickingFromUpdate));
        tickingFromUpdate = 0;
        if (noteUpdates) log.push_back("update");
    }
    Routine afterSeconds(std::string name, float seconds) {
        co_await WaitForSeconds{seconds};
        log.push_back(name);
    }
    Routine afterFrame(std::string name) {
        co_await WaitForFrame{};
        log.push_back(name);
        everyone.push_back(name);
    }
    Routine atEndOfFrame(std::string name, bool startsAnother) {
        co_await WaitForEndOfFrame{};
        log.push_back(name);
        if (startsAnother) startRoutine(atEndOfFrame(name + "+", false));
    }
    Routine stopsAll() {
        co_await WaitForFrame{};
        log.push_back("stop");
        stopAllRoutines();
    }
    Routine ticking(std::string name, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{0};
            log.push_back(name + std::to_string(i));
        }
    }
};

class RoutineOrderTest : public ::testing::Test {
  protected:
    Engine engine;
    Host& host = GameObject::create("host").addComponent<Host>();
};

TEST_F(RoutineOrderTest, DueRoutinesResumeInTheOrderTheyWereStarted) {
    // All three are due in the same frame; the one started first resumes first even though
    // its time came last.
    host.startRoutine(host.afterSeconds("late", 0.03f));
    host.startRoutine(host.afterFrame("frame"));
    host.startRoutine(host.afterSeconds("early", 0.02f));
    engine.runFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame"}));
    engine.runFrames(1);  // 2/60 s: both timed waits are over
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame", "late", "early"}));
    EXPECT_EQ(host.routineCount(), 0u);
}

TEST_F(RoutineOrderTest, EveryFramesTimerRunsOnceAtItsOwnTime) {
    // One timer started every frame, as a sliding computer does: each runs once, in turn,
    // exactly its delay after it was started.
    std::vector<int> ranOnFrame;
    struct Counter : Behaviour {
        std::vector<int>* ran;
        Routine once(int id) {
            co_await WaitForSeconds{1.0f};
            (*ran)[std::size_t(id)] = int(Time::frameCount());
        }
    };
    Counter& c = GameObject::create("counter").addComponent<Counter>();
    ranOnFrame.assign(120, -1);
    c.ran = &ranOnFrame;
    std::vector<int> startedOnFrame;
    for (int i = 0; i < 120; ++i) {
        startedOnFrame.push_back(int(Time::frameCount()));
        c.startRoutine(c.once(i));
        engine.runFrames(1);
    }
    engine.runFrames(61);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(ranOnFrame[std::size_t(i)], startedOnFrame[std::size_t(i)] + 60) << i;
    EXPECT_EQ(c.routineCount(), 0u);
}

TEST_F(RoutineOrderTest, EndOfFrameRoutinesStartedInThePassRunInIt) {
    host.startRoutine(host.atEndOfFrame("a", true));
    host.startRoutine(host.atEndOfFrame("b", false));
    engine.runFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"a", "b", "a+"}));
}

TEST_F(RoutineOrderTest, AZeroWaitResumesOnTheNextFrameNotTheSame) {
    // Started in an update, a wait of no time is already over in that frame's routine step
    // by the clock, but not by the frame.
    host.tickingFromUpdate = 2;
    host.noteUpdates = true;
    engine.runFrames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"update", "update", "u0", "update", "u1"}));
}

TEST_F(RoutineOrderTest, AStopFromInsideDropsTheRestOfThePass) {
    host.startRoutine(host.afterFrame("before"));
    host.startRoutine(host.stopsAll());
    host.startRoutine(host.afterFrame("after"));
    host.startRoutine(host.afterSeconds("timed", 0.5f));
    engine.runFrames(60);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before", "stop"}));
    EXPECT_EQ(host.routineCount(), 0u);
    host.startRoutine(host.afterFrame("again"));
    engine.runFrames(1);
    EXPECT_EQ(host.log.back(), "again");
}

// Across behaviours a step goes in the order they joined the world: one started by an earlier
// behaviour's end-of-frame routine on a later one runs in the same step, one started on an
// earlier behaviour waits for the next frame's.
TEST_F(RoutineOrderTest, EndOfFrameRoutinesStartedOnOtherBehavioursKeepTheWorldsOrder) {
    struct Starter : Behaviour {
        Host* earlier = nullptr;
        Host* later = nullptr;
        Routine go() {
            co_await WaitForEndOfFrame{};
            earlier->startRoutine(earlier->atEndOfFrame("earlier", false));
            later->startRoutine(later->atEndOfFrame("later", false));
        }
    };
    Starter& starter = GameObject::create("middle").addComponent<Starter>();
    Host& last = GameObject::create("last").addComponent<Host>();
    starter.earlier = &host;
    starter.later = &last;
    engine.runFrames(1);
    starter.startRoutine(starter.go());
    engine.runFrames(1);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(last.log, (std::vector<std::string>{"later"}));
    engine.runFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"earlier"}));

    // A behaviour whose routines have all ended is looked at again once it starts another,
    // still in its place.
    engine.runFrames(3);
    Host::everyone.clear();
    last.startRoutine(last.afterFrame("last"));
    host.startRoutine(host.afterFrame("first"));
    engine.runFrames(1);
    EXPECT_EQ(Host::everyone, (std::vector<std::string>{"first", "last"}));
}

}  // namespace
}  // namespace ts
