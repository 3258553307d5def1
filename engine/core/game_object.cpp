/*
 * Keeps the object tree and the world poses of its transforms. A transform's local pose is the
 * source; its world pose is worked out down the parent chain on demand and kept until something on
 * that chain is edited. Parents own their children and components, and an object's flags for
 * detached, in the world and active decide whether attach tells the World about a new component.
 * Creating a root needs a running world, while destroy only marks the object there.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_pose.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/object.h"

namespace ts {
namespace {

// For calls that cannot go on without a world. setEnabled, dontDestroyOnLoad and destroy test
// World::current() themselves instead and do not throw.
World& requireWorld() {
    World* w = World::current();
    if (!w) throw std::logic_error("no engine is running: objects need a world");
    return *w;
}

}  // namespace

// ---- Transform ----

// Each step down the chain composes the parent's world pose with the child's local one, so a
// pose kept from before is the same to the bit as one worked out afresh. A kept pose stands
// while nothing from the root down to its transform has been edited since it was found.
struct WorldPoseCache {
    static WorldPose of(const Transform& leaf) {
        // 0 means no pose has been kept yet. Otherwise the walk goes up from the leaf, and a
        // single edit newer than the kept pose ends it and forces the long way.
        if (const std::uint64_t at = leaf.poseFoundAt_) {
            const GameObject* g = leaf.owner_;
            while (g && g->transform().stamp_ <= at) g = g->parent();
            if (!g) return {leaf.worldPosition_, leaf.worldRotation_, leaf.worldScale_};
        }
        return foundAfresh(leaf);
    }

  private:
    static WorldPose foundAfresh(const Transform& leaf) {
        // Chains of up to 32 levels need no heap allocation. Index 0 is the leaf and depth - 1 the
        // root.
        constexpr int kKept = 32;
        const Transform* kept[kKept];
        std::vector<const Transform*> deeper;  // only past kKept levels
        int depth = 0;
        for (const GameObject* g = leaf.owner_; g; g = g->parent(), ++depth) {
            if (depth < kKept) {
                kept[depth] = &g->transform();
            } else {
                deeper.push_back(&g->transform());
            }
        }
        auto at = [&](int i) { return i < kKept ? kept[i] : deeper[std::size_t(i - kKept)]; };
        // Down from the root: the deepest level whose kept pose still stands.
        int from = depth;
        std::uint64_t newestEdit = 0;
        // Say root, middle and leaf were all found at 9 and last edited at 5, 12 and 3. The newest
        // edit on the way down reads 5, 12, 12, so only the root's pose stands: from is 2, and
        // middle and leaf are worked out again.
        for (int i = depth - 1; i >= 0; --i) {
            const Transform& t = *at(i);
            newestEdit = std::max(newestEdit, t.stamp_);
            if (t.poseFoundAt_ != 0 && newestEdit <= t.poseFoundAt_) from = i;
        }
        WorldPose pose;
        if (from < depth) {
            const Transform& t = *at(from);
            pose = {t.worldPosition_, t.worldRotation_, t.worldScale_};
        }
        for (int i = from - 1; i >= 0; --i) {
            const Transform& t = *at(i);
            // Index depth - 1 is the root, whose local pose is its world pose.
            pose = i == depth - 1 ? WorldPose{t.localPosition_, t.localRotation_, t.localScale_}
                                  : WorldPose{pose.transformPoint(t.localPosition_),
                                              pose.rotation * t.localRotation_,
                                              Vec3::scale(pose.scale, t.localScale_)};
            // Reading a pose writes these fields even through a const Transform, so poses must not
            // be read from several threads at once.
            t.poseFoundAt_ = Transform::edits_;
            t.worldPosition_ = pose.position;
            t.worldRotation_ = pose.rotation;
            t.worldScale_ = pose.scale;
        }
        return pose;
    }
};

namespace {

WorldPose poseOf(const GameObject& o) {
    return WorldPoseCache::of(o.transform());
}

}  // namespace

WorldPose worldPoseOf(const Transform& t) {
    return poseOf(t.gameObject());
}

Vec3 Transform::position() const {
    return poseOf(*owner_).position;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* p = owner_->parent();
    setLocalPosition(p ? p->transform().inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    return poseOf(*owner_).rotation;
}

void Transform::setRotation(Quat world) {
    const GameObject* p = owner_->parent();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    setLocalRotation(p ? p->transform().rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    return poseOf(*owner_).scale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return poseOf(*owner_).transformPoint(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const WorldPose pose = poseOf(*owner_);
    Vec3 s = pose.scale;
    Vec3 unrotated = pose.rotation.inverse() * (world - pose.position);
    // An axis scaled to 0 gives 0 instead of a division by zero. With the pose at x = 10,
    // unrotated and scaled by 2, world x = 14 becomes local x = 2.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

void Transform::lookAt(Vec3 target) {
    Vec3 dir = target - position();
    // Within about a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::fromTo({0, 0, 1}, dir));
}

// ---- Component ----

Component::Component(const Component& o)
    : Object(o),
      enabled_(o.enabled_),
      typeName_(o.typeName_),
      cloner_(o.cloner_),
      classSize_(o.classSize_) {}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (World* w = World::current()) w->noteStartsMayBePending();
    // enabled_ already has its new value when the hooks run. A behaviour that is not live or has
    // not awoken gets neither onEnable nor onDisable, but onEnabledChanged still follows.
    if (auto* b = dynamic_cast<Behaviour*>(this); b && live_ && b->awoken_) {
        if (on) {
            b->onEnable();
        } else {
            b->onDisable();
        }
    }
    onEnabledChanged();
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so a component never outlives what it points at.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::create(std::string name, GameObject* parent) {
    if (!parent) return requireWorld().createRoot(std::move(name));
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *child;
    ref.parent_ = parent;
    // A child takes over its parent's standing, so what is created under a detached root is
    // detached too.
    ref.detached_ = parent->detached_;
    ref.inWorld_ = parent->inWorld_;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(child));
    return ref;
}

std::shared_ptr<GameObject> GameObject::createDetached(std::string name) {
    // The caller shares ownership of this root; the world is not told of it, and attach registers
    // nothing for it.
    auto root = std::shared_ptr<GameObject>(new GameObject(std::move(name)));
    root->detached_ = true;
    return root;
}

void GameObject::dontDestroyOnLoad(GameObject& root) {
    if (root.parent_) {
        Log::warning("dontDestroyOnLoad works on root objects only: " + root.path());
        return;
    }
    if (World* w = World::current(); w && root.inWorld_) w->keepAcrossLoads(root);
}

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= int(children_.size())) return nullptr;
    return children_[std::size_t(i)].get();
}

GameObject* GameObject::findChild(std::string_view name) const {
    // Looks at direct children only; of two with the same name, the first wins.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return int(i);
    return 0;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& GameObject::attach(std::unique_ptr<Component> c, const std::type_info& type,
                              std::size_t size, Component::Cloner cloner) {
    Component& ref = *c;
    // Filled in before the world is told, so registerBehaviour gets a component that already knows
    // its owner and type.
    ref.owner_ = this;
    ref.typeName_ = detail::typeNameOf(type);
    ref.cloner_ = cloner;
    ref.classSize_ = size;
    components_.push_back(std::move(c));
    if (inWorld_ && !detached_) {
        World& w = requireWorld();
        if (auto* b = dynamic_cast<Behaviour*>(&ref)) w.registerBehaviour(*b);
        if (activeInHierarchy_) w.objectsJoined(*this);
    }
    return ref;
}

void destroy(Object* object, float delay) {
    if (!object) return;
    // The object is only marked here. Engine::runFrame has the world destroy marked objects as its
    // last work of a frame, after routines and drawing.
    if (World* w = World::current()) w->markDestroyed(*object, delay);
}

}  // namespace ts
