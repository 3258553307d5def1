// The frame loop's promises to behaviours: hook order, activation, fixed steps, scene loads.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "platform/behaviour.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ts {
namespace {

/// Records every hook it receives, in order.
struct Recorder : Behaviour {
    // Shared by all recorders, so hooks of different objects land in one list in the order they
    // ran. While it is null nothing is recorded.
    static inline std::vector<std::string>* sink = nullptr;
    int updates = 0;
    int fixedUpdates = 0;
    // Set by a test to tell a component that survived a scene load from a newly built one.
    int kept = 0;
    void note(const std::string& what) {
        if (sink) sink->push_back(gameObject().name() + "." + what);
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    // Only the first update is noted, so the list stays the same length however many frames run;
    // the counter still sees them all.
    void update() override {
        if (updates++ == 0) note("update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDestroy() override { note("onDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    Engine engine;
    std::vector<std::string> calls;

    LifecycleTest() { Recorder::sink = &calls; }
    // This body runs before the members are destroyed, so a hook called while the engine is torn
    // down finds a null sink instead of writing to a list that is already gone.
    ~LifecycleTest() override { Recorder::sink = nullptr; }

    Recorder& make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::create(name, parent).addComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, AwakeThenStartOnceBeforeFirstUpdate) {
    Recorder& r = make("a");
    // Awake has run inside addComponent, before any frame; start waits for the first frame.
    EXPECT_EQ(calls, std::vector<std::string>{"a.awake"});
    engine.runFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.start", "a.update"}));
    EXPECT_EQ(r.updates, 3);
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledBehavioursGetNoHooks) {
    Recorder& parentRec = make("parent");
    Recorder& child = make("child", &parentRec.gameObject());
    Recorder& disabled = make("disabled");
    disabled.setEnabled(false);
    // The child's own active flag is untouched: it goes quiet through its parent and comes back
    // when the parent alone is reactivated.
    parentRec.gameObject().setActive(false);
    engine.runFrames(5);
    EXPECT_EQ(child.updates, 0);
    EXPECT_EQ(parentRec.updates, 0);
    EXPECT_EQ(disabled.updates, 0);
    EXPECT_EQ(disabled.fixedUpdates, 0);

    parentRec.gameObject().setActive(true);
    disabled.setEnabled(true);
    engine.runFrames(1);
    EXPECT_EQ(child.updates, 1);
    EXPECT_EQ(disabled.updates, 1);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesWhenActivated) {
    GameObject& holder = GameObject::create("holder");
    holder.setActive(false);
    holder.addComponent<Recorder>();
    engine.runFrames(2);
    EXPECT_TRUE(calls.empty());
    holder.setActive(true);
    // No frame runs after the activation, so awake must come from setActive itself, and start is
    // not yet in the list.
    EXPECT_EQ(calls, std::vector<std::string>{"holder.awake"});
}

TEST_F(LifecycleTest, FixedStepsComeFromTheAccumulatorAndStopAtTimeScaleZero) {
    Recorder& r = make("a");
    engine.runFrames(60);  // one second at 1/60: fifty 0.02 s steps
    EXPECT_EQ(r.fixedUpdates, 50);
    Time::setTimeScale(0);
    engine.runFrames(60);
    EXPECT_EQ(r.fixedUpdates, 50);
    EXPECT_GT(r.updates, 60);  // frames still run
    Time::setTimeScale(1);
    engine.runFrames(6);  // 0.1 s: five more
    EXPECT_EQ(r.fixedUpdates, 55);
}

/// A backend that holds game time while `holding` is set, as a full-screen ad does.
struct TimeHolder : EngineSystem {
    bool holding = false;
    bool holdsGameTime() const override { return holding; }
};

/// Notes the delta time of every update and runs a timed routine.
struct TimedRecorder : Behaviour {
    std::vector<float> deltas;
    // Negative until the routine resumes. Unscaled time is stored so that the length of a hold
    // shows up in the result.
    double resumedAt = -1;
    void update() override { deltas.push_back(Time::deltaTime()); }
    Routine waitOneSecond() {
        co_await WaitForSeconds{1.0f};
        resumedAt = Time::unscaledTime();
    }
};

TEST_F(LifecycleTest, HeldGameTimeStopsEverythingScaledAndResumesWhereItStopped) {
    TimeHolder holder;
    engine.addSystem(holder);
    Recorder& fixed = make("fixed");
    TimedRecorder& timed = GameObject::create("timed").addComponent<TimedRecorder>();
    Ref<Recorder> doomed = &make("doomed");
    destroy(&doomed->gameObject(), 0.5f);
    // This frame counts towards the delayed destroy but not towards the routine, which starts
    // after it. The destroy is due after 1 + 15 + 14 = 30 frames of game time, the routine after
    // 15 + 45 = 60.
    engine.runFrames(1);
    timed.startRoutine(timed.waitOneSecond());
    engine.runFrames(15);  // a quarter of a second of game time before the hold
    const int fixedBefore = fixed.fixedUpdates;
    const double timeBefore = Time::time(), unscaledBefore = Time::unscaledTime();

    // Held under both time scales the game uses around its own ads: neither fights the hold.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::setTimeScale(scale);
        holder.holding = true;
        timed.deltas.clear();
        engine.runFrames(120);
        EXPECT_TRUE(Time::heldByAd());
        // The hold is kept apart from the time scale, which still reads as the game set it.
        EXPECT_EQ(Time::timeScale(), scale);
        EXPECT_EQ(fixed.fixedUpdates, fixedBefore);
        EXPECT_EQ(Time::time(), timeBefore);
        // Updates still run once a frame during the hold, each with a delta of zero.
        EXPECT_EQ(timed.deltas, std::vector<float>(120, 0.0f));
        EXPECT_LT(timed.resumedAt, 0);
        EXPECT_TRUE(doomed);
    }
    // Two rounds of 120 frames at 1/60 s make 4 seconds.
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 4.0, 1e-6);  // real time ran on

    // The loop leaves the scale at zero, which would keep game time still even after the hold
    // ends.
    Time::setTimeScale(1);
    holder.holding = false;
    engine.runFrames(1);
    EXPECT_FALSE(Time::heldByAd());
    // The first frame after the hold is an ordinary one: the 4 held seconds are not caught up.
    EXPECT_FLOAT_EQ(timed.deltas.back(), 1.0f / 60);
    engine.runFrames(14);  // the rest of the half second: the delayed destroy is due
    EXPECT_FALSE(doomed);
    EXPECT_LT(timed.resumedAt, 0);
    engine.runFrames(30);  // the routine's second: 15 frames before the hold, 45 after
    // The starting point was taken 15 frames into the wait, so what remains is the 4 held seconds
    // plus 45 frames, or 0.75 s.
    EXPECT_NEAR(timed.resumedAt - unscaledBefore, 4.0 + 0.75, 1e-6);
    EXPECT_EQ(fixed.fixedUpdates, 50);  // 61 frames of game time in all
    // The holder is a local and dies before the engine, a member of the fixture, so it has to be
    // taken out first.
    engine.removeSystem(holder);
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameWithChildren) {
    Recorder& parentRec = make("parent");
    Recorder& child = make("child", &parentRec.gameObject());
    // A Ref turns false once its target is destroyed, so the checks below need not touch the plain
    // references, which dangle by then.
    Ref<Recorder> parentRef = &parentRec, childRef = &child;
    destroy(&parentRec.gameObject());
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    engine.runFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Only the parent was passed to destroy, yet the child gets its own hook.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "child.onDestroy"), calls.end());
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    Recorder& r = make("a");
    Ref<Recorder> ref = &r;
    destroy(&r.gameObject(), 0.5f);
    // Half a second is 30 frames: 20 frames fall short of it and 35 are past it, both well clear
    // of rounding at the boundary.
    engine.runFrames(20);
    EXPECT_TRUE(ref);
    engine.runFrames(15);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneLoadKeepsMarkedObjectsAndDestroysTheRest) {
    SceneManager::registerScene("LifecycleA", 900, [this] { make("inA"); });
    SceneManager::registerScene("LifecycleB", 901, [this] { make("inB"); });
    SceneManager::loadScene("LifecycleA");
    engine.runFrames(1);
    Recorder& kept = make("kept");
    kept.kept = 42;
    GameObject::dontDestroyOnLoad(kept.gameObject());
    Ref<Recorder> keptRef = &kept;
    // The kept object gets its start and first update here, before the list is cleared, so what
    // follows is caused by the load alone.
    engine.runFrames(1);
    calls.clear();

    SceneManager::loadScene("LifecycleB");
    engine.runFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "LifecycleB");
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(keptRef->kept, 42);
    // The old scene's object goes before the new one is built, and the new one starts and updates
    // within the same frame. The kept object adds no entry, so it was neither destroyed nor woken
    // again.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"inA.onDestroy", "inB.awake", "inB.start", "inB.update"}));
    EXPECT_EQ(GameObject::find("inA"), nullptr);
}

TEST_F(LifecycleTest, BackgroundLoadCompletesOnALaterFrameAndUnknownScenesAreRefused) {
    SceneManager::registerScene("LifecycleC", 902, [this] { make("inC"); });
    EXPECT_TRUE(SceneManager::loadSceneAsync("LifecycleC"));
    // The first frame leaves the load pending; the second completes it.
    engine.runFrames(1);
    EXPECT_TRUE(SceneManager::isLoading());
    engine.runFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "LifecycleC");
    // An unknown name is refused at once, and the next frame leaves the active scene as it was.
    EXPECT_FALSE(SceneManager::loadScene("NoSuchScene"));
    engine.runFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "LifecycleC");
}

TEST_F(LifecycleTest, LookupsByNameTagAndType) {
    Recorder& a = make("alpha");
    a.gameObject().setTag("Type1");
    Recorder& b = make("beta");
    b.gameObject().setTag("Type1");
    b.gameObject().setActive(false);
    EXPECT_EQ(GameObject::find("alpha"), &a.gameObject());
    EXPECT_EQ(GameObject::find("beta"), nullptr);
    // Both objects carry the tag, but only the active one is counted.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Type1").size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, LookupsGoDepthFirstAndSkipWhatIsUnderAnInactiveParent) {
    // root1 { a1 { deep } , hidden(inactive) { b } }, root2 { a2 }
    Recorder& root1 = make("root1");
    // Three objects share this name, so which one a lookup returns reveals the order of the
    // search.
    Recorder& a1 = make("same", &root1.gameObject());
    Recorder& deep = make("deep", &a1.gameObject());
    Recorder& hidden = make("hidden", &root1.gameObject());
    Recorder& b = make("same", &hidden.gameObject());
    Recorder& root2 = make("root2");
    Recorder& a2 = make("same", &root2.gameObject());
    // Tagged in a different order from the one expected below, so the results must follow the
    // hierarchy and not the order of tagging.
    for (Recorder* r : {&deep, &b, &a2, &root2}) r->gameObject().setTag("Mark");
    hidden.gameObject().setActive(false);

    EXPECT_EQ(GameObject::find("same"), &a1.gameObject());
    EXPECT_EQ(GameObject::find("deep"), &deep.gameObject());
    EXPECT_EQ(GameObject::findWithTag("Mark"), &deep.gameObject());
    // A parent comes before its children, so root2 precedes a2; b is left out because of its
    // inactive parent.
    EXPECT_EQ(
        GameObject::findGameObjectsWithTag("Mark"),
        (std::vector<GameObject*>{&deep.gameObject(), &root2.gameObject(), &a2.gameObject()}));
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{&root1, &a1, &deep, &root2, &a2}));
    // Inactive objects appear at their own place in the walk, between deep and root2, not at the
    // end.
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(true),
              (std::vector<Recorder*>{&root1, &a1, &deep, &hidden, &b, &root2, &a2}));
}

TEST_F(LifecycleTest, ReparentingKeepsOrMovesTheWorldPosition) {
    GameObject& parent = GameObject::create("parent");
    parent.transform().setPosition({1, 2, 0});
    GameObject& a = GameObject::create("a");
    a.transform().setPosition({3, 3, 0});
    GameObject& b = GameObject::create("b");
    b.transform().setPosition({3, 3, 0});
    // Passing true keeps the world position, so the local one becomes (3-1, 3-2) = (2, 1). Passing
    // false keeps the local (3, 3), which puts the object at (4, 5) in the world.
    a.setParent(&parent, true);
    b.setParent(&parent, false);
    EXPECT_EQ(a.transform().position(), (Vec3{3, 3, 0}));
    EXPECT_EQ(a.transform().localPosition(), (Vec3{2, 1, 0}));
    EXPECT_EQ(b.transform().position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(parent.child(0), &a);
    EXPECT_EQ(parent.child(1), &b);
    // Children are numbered in the order they were attached, and an index past the last gives
    // null.
    EXPECT_EQ(parent.child(2), nullptr);
}

}  // namespace
}  // namespace ts
