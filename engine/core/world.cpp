/*
 * Owns the trees of live objects and takes their behaviours from creation to destruction. Objects
 * that join are registered, awoken and enabled; startPending then starts them, and the update,
 * fixed update and routine passes call those that are started or have routines due. Destruction is
 * only marked when asked for and carried out in destroyMarked, so passes don't lose objects
 * midway. The behaviour list holds plain pointers, and other lists refer to it by index, so a
 * removed behaviour leaves a null hole until compaction renumbers everything. Code that runs hooks
 * over components keeps handles where a hook could change the component list.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/scene_registry.h"
#include "engine/core/time_state.h"
#include "platform/log.h"

namespace ts {
namespace {

World* currentWorld = nullptr;

/// Runs one hook; an exception is logged and the frame goes on.
template <class F>
void guarded(Behaviour& b, const char* hook, F&& f) {
    // Only exceptions derived from std::exception stop here; anything else thrown passes through
    // to the caller.
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(hook) + " of " + b.typeName() + " on " + b.gameObject().path() +
                   " failed: " + e.what());
    }
}

// Parents come before their children in the result. refreshActivation depends on that order, since
// each object reads its parent's already updated state.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.childCount(); ++i) collectSubtree(*root.child(i), out);
}

}  // namespace

World::World() {
    currentWorld = this;
}

World::~World() {
    // The current world is cleared last, so onDestroy hooks run here can still reach it through
    // World::current().
    destroyAll(sceneRoots_);
    destroyAll(keptRoots_);
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::current() {
    return currentWorld;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : sceneRoots_) out.push_back(r.get());
    for (const auto& r : keptRoots_) out.push_back(r.get());
    return out;
}

void World::forEachActiveBehaviour(GameObject& object, const std::function<void(Behaviour&)>& f) {
    if (!object.activeInHierarchy() || object.isDetached()) return;
    // Copy first: a hook may add components. Only a registered behaviour can have awoken.
    constexpr std::size_t kInline = 16;
    // The first 16 handles stay on the stack and the rest spill into the vector: with 18
    // behaviours, the last has i = 17 and is read from more[1].
    Handle inlineHandles[kInline];
    std::vector<Handle> more;
    std::size_t count = 0;
    for (const auto& c : object.components()) {
        if (!c->registeredBehaviour_) continue;
        if (count < kInline) {
            inlineHandles[count] = c->handle();
        } else {
            more.push_back(c->handle());
        }
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Handle h = i < kInline ? inlineHandles[i] : more[i - kInline];
        // A component destroyed by an earlier hook resolves to null. The cast relies on the filter
        // above having let only registered behaviours through.
        auto* b = static_cast<Behaviour*>(Object::resolve(h));
        if (b && b->enabled() && b->awoken_ && object.activeInHierarchy())
            guarded(*b, "event", [&] { f(*b); });
    }
}

void World::forEachRunningBehaviour(const std::function<void(Behaviour&)>& f) {
    // The count is fixed first, so behaviours added by `f` wait for the next call. Indexing is
    // needed because such an addition may reallocate the list.
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy())
            guarded(*b, "hook", [&] { f(*b); });
    }
}

// ---- creation and activation ----

GameObject& World::createRoot(std::string name) {
    auto root = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    root->inWorld_ = true;
    GameObject& ref = *root;
    sceneRoots_.push_back(std::move(root));
    return ref;
}

void World::adopt(std::unique_ptr<GameObject> root, bool keep) {
    (keep ? keptRoots_ : sceneRoots_).push_back(std::move(root));
}

// Ownership passes to the caller, so dropping the result destroys the tree. Null means the object
// is not a root in either list, for example because it has a parent.
std::unique_ptr<GameObject> World::releaseRoot(GameObject& root) {
    for (auto* list : {&sceneRoots_, &keptRoots_}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const auto& p) { return p.get() == &root; });
        if (it != list->end()) {
            auto owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::keepAcrossLoads(GameObject& root) {
    auto owned = releaseRoot(root);
    if (owned) keptRoots_.push_back(std::move(owned));
}

void World::registerBehaviour(Behaviour& b) {
    // An index of -1 means not listed, which makes registering twice harmless.
    if (b.listIndex_ != std::size_t(-1)) return;
    b.registeredBehaviour_ = true;
    b.listIndex_ = behaviours_.size();
    // Each behaviour enters both hook lists at first, whatever its flags; runHook weeds out those
    // that don't use the hook. The index is taken before the behaviour is appended, so it is the
    // place it is about to get.
    for (HookCallers* callers : {&updaters_, &fixedUpdaters_}) callers->at.push_back(b.listIndex_);
    behaviours_.push_back(&b);
    startsMayBePending_ = true;
    // Routines were begun before the behaviour had an index, so only the flag was set. It is
    // cleared here because listRoutineHolder returns at once when it finds it set.
    if (b.routinesListed_) {
        b.routinesListed_ = false;
        listRoutineHolder(b);
    }
}

void World::unregisterBehaviour(Behaviour& b) {
    if (b.listIndex_ == std::size_t(-1) || b.listIndex_ >= behaviours_.size()) return;
    // Erasing the entry would shift the indices held by later behaviours, the hook lists and the
    // routine list, and upset a pass in progress.
    behaviours_[b.listIndex_] = nullptr;
    b.listIndex_ = std::size_t(-1);
    ++behaviourHoles_;
}

void World::objectsJoined(GameObject& subtreeRoot) {
    // While a scene is being built nothing joins. finishPendingSceneLoad joins all roots
    // afterwards, so awake hooks find the whole scene in place.
    if (building_) return;
    startsMayBePending_ = true;
    std::vector<GameObject*> objects;
    collectSubtree(subtreeRoot, objects);
    // All handles are gathered before the first hook runs, as a hook may add components or
    // children and invalidate the loops above.
    std::vector<Handle> pending;
    for (GameObject* o : objects) {
        if (!o->activeInHierarchy_ || !o->inWorld_ || o->detached_) continue;
        for (const auto& c : o->components_) pending.push_back(c->handle());
    }
    for (Handle h : pending) {
        auto* c = static_cast<Component*>(Object::resolve(h));
        if (!c || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        if (!c->live_) {
            c->live_ = true;
            c->onLive(true);
        }
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) continue;
        registerBehaviour(*b);
        // awake runs once in a behaviour's life, while onEnable runs again when its object is
        // reactivated.
        bool firstTime = !b->awoken_;
        if (firstTime) {
            b->awoken_ = true;
            guarded(*b, "awake", [&] { b->awake(); });
        }
        // Checked after awake, which may have disabled the behaviour or deactivated its object.
        if (b->enabled() && b->owner_->activeInHierarchy_)
            guarded(*b, "onEnable", [&] { b->onEnable(); });
    }
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    World::refreshActivation(*this);
}

void World::refreshActivation(GameObject& object) {
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    bool now = object.activeSelf_ && parentActive;
    // An object switched on under an inactive parent stays inactive, so there is nothing to pass
    // on to its children.
    if (now == object.activeInHierarchy_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        bool p = !o->parent_ || o->parent_->activeInHierarchy_;
        o->activeInHierarchy_ = o->activeSelf_ && p;
    }
    World* w = World::current();
    if (!w || !object.inWorld_ || object.detached_) return;
    w->startsMayBePending_ = true;
    if (now) {
        w->objectsJoined(object);
        return;
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (!c->live_) continue;
            // Cleared before the hooks, so that the next activation makes the component live again
            // through objectsJoined.
            c->live_ = false;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->stopAllRoutines();
                if (b->awoken_ && b->enabled()) guarded(*b, "onDisable", [&] { b->onDisable(); });
            }
            c->onLive(false);
        }
    }
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent; meeting this object there would mean a loop, cut off from
    // every root.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::error("cannot put " + path() + " under its own child");
            return;
        }
    if (newParent && newParent->detached_ != detached_) {
        Log::error("cannot move objects between a template and a scene: " + path());
        return;
    }
    // The world pose is read while the old parent still applies, to be restored under the new one.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossyScale();

    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& p) { return p.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else if (World* w = World::current(); w && inWorld_) {
        owned = w->releaseRoot(*this);
    }
    // Nothing owned was found: the object has no parent and is not a root of the current world, so
    // its owner can't hand it over.
    if (!owned) {
        Log::error("cannot re-parent the root of a detached tree: " + path());
        return;
    }
    parent_ = newParent;
    transform_.noteEdit();  // every world pose below here may have changed
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        // It becomes a scene root, so a child taken out from under a kept root goes with the next
        // scene load.
        World::current()->adopt(std::move(owned), false);
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. A
        // parent scale of 0 gives 0 rather than infinity or NaN.
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        transform_.setLocalScale(
            {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    }
    // The new parent may differ in activity from the old one, which can switch this whole subtree
    // on or off.
    World::refreshActivation(*this);
}

// ---- lookups ----

namespace {
// Depth first, parents before children, roots in the world's order; stops once `visit`
// returns true. The lookups read the tree as it stands without copying it.
template <class Visit>
bool walk(GameObject& o, bool includeInactive, Visit& visit) {
    // An inactive object hides its whole subtree, so its children are not visited either.
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (visit(o)) return true;
    for (int i = 0; i < o.childCount(); ++i)
        if (walk(*o.child(i), includeInactive, visit)) return true;
    return false;
}

template <class Visit>
void walkAll(bool includeInactive, Visit visit) {
    if (World* w = World::current())
        for (GameObject* r : w->roots())
            if (walk(*r, includeInactive, visit)) return;
}
}  // namespace

GameObject* GameObject::find(std::string_view name) {
    GameObject* found = nullptr;
    // The assignment yields a non-null pointer, which counts as true and ends the walk at the
    // first match.
    walkAll(false, [&](GameObject& o) { return o.name_ == name && (found = &o); });
    return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    walkAll(false, [&](GameObject& o) { return o.tag_ == tag && (found = &o); });
    return found;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    walkAll(false, [&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return false;
    });
    return out;
}

void GameObject::collectOfType(std::vector<Component*>& out, bool includeInactive,
                               bool (*matches)(const Component&)) {
    // Unless inactive ones are wanted, disabled behaviours are left out; components that are not
    // behaviours are taken whatever their enabled state.
    walkAll(includeInactive, [&](GameObject& o) {
        for (const auto& c : o.components_)
            if (!c->destroyed_ && matches(*c) &&
                (includeInactive || c->enabled() || !dynamic_cast<Behaviour*>(c.get())))
                out.push_back(c.get());
        return false;
    });
}

// ---- destruction ----

void World::markDestroyed(Object& object, float delay) {
    // A handle is kept rather than a pointer, so an object that dies before its time is simply
    // skipped. The template check below is made when the delay has run out.
    if (delay > 0) {
        delayed_.push_back({object.handle(), timeState().time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->detached_) {
            Log::warning("destroy ignored for a template object: " + go->name());
            return;
        }
        go->destroyed_ = true;
    }
    // Marking an object twice does no harm: once the first mark has destroyed it, the second
    // handle resolves to null.
    marked_.push_back(object.handle());
}

void World::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    // Hooks run over the whole subtree, parents first, before anything is freed, so an onDestroy
    // can still read its children and siblings.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        for (const auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b) b->stopAllRoutines();
            if (b && b->awoken_) guarded(*b, "onDestroy", [&] { b->onDestroy(); });
            if (c->live_) {
                c->live_ = false;
                c->onLive(false);
            }
        }
    }
    if (GameObject* p = object.parent_) {
        auto& siblings = p->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& q) { return q.get() == &object; });
        if (it != siblings.end()) {
            // Moved out first, so the tree is freed at the end of this block, when the sibling
            // list is already in order.
            auto doomed = std::move(*it);
            siblings.erase(it);
        }
    } else {
        auto doomed = releaseRoot(object);
    }
}

// The loop ends because destroyNow takes each root out of its list through releaseRoot; the list
// must therefore be one of the world's two.
void World::destroyAll(std::vector<std::unique_ptr<GameObject>>& roots) {
    while (!roots.empty()) destroyNow(*roots.back());
}

void World::destroyMarked() {
    double now = timeState().time;
    for (std::size_t i = 0; i < delayed_.size();) {
        // The small tolerance absorbs rounding: something due at 0.30000000000000004 goes when the
        // clock reads 0.3.
        if (delayed_[i].at <= now + 1e-9) {
            if (Object* o = Object::resolve(delayed_[i].handle)) markDestroyed(*o, 0);
            delayed_.erase(delayed_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // onDestroy hooks may mark more objects: keep going until nothing is left.
    while (!marked_.empty()) {
        std::vector<Handle> batch;
        // Swapping leaves marked_ empty for hooks to add to, while this loop walks a list that
        // can't change.
        batch.swap(marked_);
        for (Handle h : batch) {
            // Null when an earlier entry took it along, such as a child marked together with its
            // parent.
            Object* o = Object::resolve(h);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                destroyNow(*go);
                continue;
            }
            // Anything that is not a GameObject is taken to be a Component, so no other kind of
            // Object may be marked.
            auto* c = static_cast<Component*>(o);
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b) b->stopAllRoutines();
            if (b && b->awoken_) guarded(*b, "onDestroy", [&] { b->onDestroy(); });
            if (c->live_) {
                c->live_ = false;
                c->onLive(false);
            }
            auto& comps = c->owner_->components_;
            auto it = std::find_if(comps.begin(), comps.end(),
                                   [&](const auto& p) { return p.get() == c; });
            if (it != comps.end()) {
                auto doomed = std::move(*it);
                comps.erase(it);
            }
        }
    }
    // Compacts only when holes are many and more than half the list: 100 holes in 150 entries
    // shrink it to 50, but 100 in 250 are left. Order is kept while indices change, so the hook
    // lists are marked for rebuilding and the routine list is rebuilt at once.
    if (behaviourHoles_ > 64 && behaviourHoles_ * 2 > behaviours_.size()) {
        std::vector<Behaviour*> compact;
        compact.reserve(behaviours_.size() - behaviourHoles_);
        for (Behaviour* b : behaviours_)
            if (b) {
                b->listIndex_ = compact.size();
                compact.push_back(b);
            }
        behaviours_.swap(compact);
        behaviourHoles_ = 0;
        updaters_.stale = fixedUpdaters_.stale = true;
        relistRoutineHolders();
    }
}

// ---- frame steps ----

void World::startPending() {
    if (!startsMayBePending_) return;
    // Cleared before the loop, so a start hook that creates or enables a behaviour sets it again
    // for the next call.
    startsMayBePending_ = false;
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->started_ && b->enabled() &&
            b->gameObject().activeInHierarchy()) {
            // Set before the hook, so a start that throws is not tried again.
            b->started_ = true;
            guarded(*b, "start", [&] { b->start(); });
        }
    }
}

template <class Hook>
void World::runHook(HookCallers& callers, unsigned char unusedFlag, Hook hook) {
    // The rebuild walks behaviours_ from the front, which keeps creation order and leaves out
    // holes and behaviours flagged as not using the hook.
    if (callers.stale) {
        callers.stale = false;
        callers.at.clear();
        for (std::size_t i = 0; i < behaviours_.size(); ++i)
            if (behaviours_[i] && !(behaviours_[i]->unusedHooks_ & unusedFlag))
                callers.at.push_back(i);
    }
    // Behaviours registered by a hook join from the next pass on.
    const std::size_t n = callers.at.size();
    for (std::size_t k = 0; k < n; ++k) {
        Behaviour* b = behaviours_[callers.at[k]];
        if (!b || (b->unusedHooks_ & unusedFlag)) {
            // The entry is only skipped for now; removing it here would shift the places still to
            // be visited.
            callers.stale = true;
            continue;
        }
        if (b->started_ && b->enabled() && b->gameObject().activeInHierarchy())
            guarded(*b, "hook", [&] { (b->*hook)(); });
    }
}

void World::fixedUpdate() {
    runHook(fixedUpdaters_, Behaviour::kNoFixedUpdate, &Behaviour::fixedUpdate);
}

void World::update() {
    runHook(updaters_, Behaviour::kNoUpdate, &Behaviour::update);
}

void World::listRoutineHolder(Behaviour& b) {
    if (b.routinesListed_) return;
    b.routinesListed_ = true;
    // Not yet in the list: listed when it is registered.
    if (b.listIndex_ == std::size_t(-1)) return;
    auto at = std::lower_bound(routineHolders_.begin(), routineHolders_.end(), b.listIndex_);
    // Keeps the cursor on the same holder when one is inserted at or before it. With holders 2, 5,
    // 9 and the cursor at 5, inserting 3 moves the cursor from 1 to 2, so 5 does not run twice and
    // 3 waits. Inserting 7 lands ahead and is reached in this step.
    if (std::size_t(at - routineHolders_.begin()) <= routineCursor_ &&
        routineCursor_ < routineHolders_.size())
        ++routineCursor_;
    routineHolders_.insert(at, b.listIndex_);
}

void World::relistRoutineHolders() {
    routineHolders_.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i] && behaviours_[i]->routinesListed_) routineHolders_.push_back(i);
}

void World::runRoutines(bool endOfFrame) {
    const double now = timeState().time;
    // Behaviours registered during the step wait for the next one.
    const std::size_t registered = behaviours_.size();
    bool emptied = false;
    // The size is read anew each time, because a routine may list further holders while this runs.
    for (routineCursor_ = 0; routineCursor_ < routineHolders_.size(); ++routineCursor_) {
        const std::size_t i = routineHolders_[routineCursor_];
        Behaviour* b = i < registered ? behaviours_[i] : nullptr;
        if (!b || b->routines_.empty()) {
            emptied = emptied || i < registered;
            continue;
        }
        if (b->mayHaveDueRoutines(endOfFrame, now)) b->runDueRoutines(endOfFrame);
    }
    routineCursor_ = 0;
    if (!emptied) return;
    // Holders without routines are dropped only after the loop, so the cursor stays valid.
    // Clearing the flag lets listRoutineHolder add the behaviour again later.
    std::erase_if(routineHolders_, [&](std::size_t i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->routines_.empty()) return false;
        if (b) b->routinesListed_ = false;
        return true;
    });
}

// ---- scenes ----

bool World::requestLoad(const SceneEntry& scene, bool background) {
    // A later request replaces one still waiting. The entry is kept by address, so it has to
    // outlive the load.
    pendingScene_ = &scene;
    pendingFrames_ = background ? 1 : 0;
    return true;
}

void World::finishPendingSceneLoad(bool force) {
    if (!pendingScene_) return;
    // A background load lets one unforced call pass and loads on the second; others load on the
    // first.
    if (pendingFrames_ > 0 && !force) {
        --pendingFrames_;
        return;
    }
    const SceneEntry* scene = pendingScene_;
    // Cleared before any hook or builder runs, so a load they request is kept for the next call.
    pendingScene_ = nullptr;
    destroyMarked();
    destroyAll(sceneRoots_);
    sceneName_ = scene->name;
    sceneIndex_ = scene->buildIndex;
    building_ = true;
    // If building throws, the objects made so far stay in the world and are joined below like the
    // others.
    try {
        scene->build();
    } catch (const std::exception& e) {
        Log::error("building scene \"" + scene->name + "\" failed: " + e.what());
    }
    building_ = false;
    // roots() returns a copy, so hooks may add roots during the loop.
    for (GameObject* root : roots()) {
        Handle h = root->handle();
        if (Object::resolve(h)) objectsJoined(*root);
    }
    Log::info("scene \"" + sceneName_ + "\" loaded");
}

}  // namespace ts
