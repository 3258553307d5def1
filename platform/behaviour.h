#pragma once
// Behaviours: the game's code attached to objects. The engine calls the hooks below from its
// frame loop; every hook is a no-op unless overridden. Inactive objects and disabled behaviours
// get no hooks (their routines keep running while only the behaviour is disabled).
//
// Frame order: platform events; pending scene load; fixed steps (fixedUpdate, physics step,
// physics events); pointer and UI events; update; routines; main-thread queue; drawing and
// end-of-frame routines; destruction of what was marked.

#include <cstdint>
#include <vector>

#include "platform/inspector.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace ts {

struct Collision;
class Collider;

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o) {}  // routines and lifecycle state are not copied
    ~Behaviour() override;

    /// Creation step: once, when the object first runs in the world (after its scene is built).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Once, before the first update or fixedUpdate.
    virtual void start() {}
    /// Every frame and every fixed step. Left as they are here, the engine stops calling them
    /// after the first time (an override must not call these).
    virtual void update();
    virtual void fixedUpdate();
    /// When the object (or this behaviour) is destroyed, if awake ran.
    virtual void onDestroy() {}

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    /// Every physics step while overlapping a trigger.
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    /// The pointer went down on this object's collider.
    virtual void onPointerDown() {}
    /// Every frame while the pointer that went down on this object's collider is held.
    virtual void onPointerDrag() {}
    /// That pointer was lifted, wherever it is.
    virtual void onPointerUp() {}

    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    /// Runs `routine` until its first wait now, then once per frame as its waits end.
    void startRoutine(Routine routine);
    /// Drops every routine of this behaviour without running the rest of them.
    void stopAllRoutines();
    std::size_t routineCount() const { return routines_.size(); }

    bool isActiveAndEnabled() const;

  private:
    friend class World;
    friend class Component;
    enum UnusedHook : unsigned char { kNoUpdate = 1, kNoFixedUpdate = 2 };
    void runDueRoutines(bool endOfFrame);
    /// Whether runDueRoutines could resume anything now (a cheap bound, never a miss).
    bool mayHaveDueRoutines(bool endOfFrame, double now) const {
        if (endOfFrame) return !atEndOfFrame_.empty();
        return !nextFrame_.empty() || (!timed_.empty() && now + 1e-9 >= timed_.front().at);
    }
    /// A suspended routine filed under what it waits for; `order` is its place among the
    /// routines (the order they were started in, which is the order they resume in).
    struct Waiting {
        double at;
        std::uint64_t order;
        Routine::Handle handle;
    };
    static bool laterInTime(const Waiting& a, const Waiting& b);
    void file(Routine::Handle h, std::uint64_t order);
    void resumeInOrder(std::vector<Waiting>& due);
    void forgetRoutines();
    std::vector<Routine> routines_;
    /// Waits for a time, as a heap on (time, order); waits for a frame; waits for the end of
    /// the frame. A frame's step looks only at what may be due.
    std::vector<Waiting> timed_, nextFrame_, atEndOfFrame_;
    std::uint64_t nextOrder_ = 0;
    bool routineEnded_ = false;
    /// In the world's list of behaviours whose routines its steps look at.
    bool routinesListed_ = false;
    unsigned char unusedHooks_ = 0;
    int resuming_ = 0;
    bool stopRequested_ = false;
    bool awoken_ = false;
    bool started_ = false;
    std::size_t listIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace ts
