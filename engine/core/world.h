#pragma once
// The running world: scene roots, the objects kept across loads, the behaviour list, pending
// scene loads and destruction. Engine-internal; the game reaches it through platform/ statics.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace ts {

struct SceneEntry;

class World {
  public:
    World();
    ~World();

    /// The live engine's world (nullptr when no engine runs).
    static World* current();

    /// Roots of the active scene, then the roots kept across scene loads.
    std::vector<GameObject*> roots() const;
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }

    /// Calls `f` on every enabled behaviour of an active object (event delivery).
    static void forEachActiveBehaviour(GameObject& object,
                                       const std::function<void(Behaviour&)>& f);
    /// Calls `f` on every behaviour that currently gets hooks, in creation order.
    void forEachRunningBehaviour(const std::function<void(Behaviour&)>& f);

    // Frame steps, called by Engine::step in order.
    void finishPendingSceneLoad(bool force);
    void startPending();
    void fixedUpdate();
    void update();
    void runRoutines(bool endOfFrame);
    void destroyMarked();

    // Used by GameObject and the platform statics.
    GameObject& createRoot(std::string name);
    void adopt(std::unique_ptr<GameObject> root, bool keepAcrossLoads);
    std::unique_ptr<GameObject> releaseRoot(GameObject& root);
    void markDestroyed(Object& object, float delay);
    void keepAcrossLoads(GameObject& root);
    bool requestLoad(const SceneEntry& scene, bool background);
    bool loadPending() const { return pendingScene_ != nullptr; }
    /// A behaviour may have become ready to start (it was enabled, say).
    void noteStartsMayBePending() { startsMayBePending_ = true; }
    /// Objects became part of the running world (or were activated): run creation steps.
    void objectsJoined(GameObject& subtreeRoot);
    void registerBehaviour(Behaviour& b);
    /// `b` has routines now: the routine steps look at it from here on.
    void listRoutineHolder(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    bool building() const { return building_; }
    /// Re-derives activeInHierarchy below `object` and runs the hooks of what changed.
    static void refreshActivation(GameObject& object);

  private:
    /// The places in behaviours_ of the behaviours that may still use one hook, in list order:
    /// a frame calls only those. Rebuilt after a pass met one that no longer does.
    struct HookCallers {
        std::vector<std::size_t> at;
        bool stale = false;
    };
    template <class Hook>
    void runHook(HookCallers& callers, unsigned char unusedFlag, Hook hook);
    void destroyNow(GameObject& object);
    void destroyAll(std::vector<std::unique_ptr<GameObject>>& roots);

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> keptRoots_;
    std::vector<Behaviour*> behaviours_;
    std::size_t behaviourHoles_ = 0;
    HookCallers updaters_, fixedUpdaters_;
    /// Places in behaviours_ of the behaviours that have had routines, in list order, and the
    /// one a routine step is at (a holder listed before it during the step moves it on).
    std::vector<std::size_t> routineHolders_;
    std::size_t routineCursor_ = 0;
    void relistRoutineHolders();
    std::vector<Handle> marked_;
    struct Delayed {
        Handle handle;
        double at;
    };
    std::vector<Delayed> delayed_;
    const SceneEntry* pendingScene_ = nullptr;
    int pendingFrames_ = 0;
    std::string sceneName_;
    int sceneIndex_ = -1;
    bool building_ = false;
    /// Something changed that can make a behaviour due to start since startPending last looked.
    bool startsMayBePending_ = false;
};

}  // namespace ts
