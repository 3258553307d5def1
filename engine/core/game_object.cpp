#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_pose.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/object.h"

namespace ts {
namespace {

World& requireWorld() {
    World* w = World::current();
    if (!w) throw std::logic_error("no engine is running: objects need a world");
    return *w;
}

}  // namespace

// ---- Transform ----

namespace {

template <class Visit>
void downFromRoot(const GameObject& o, Visit visit) {
    constexpr int kKept = 32;
    const Transform* kept[kKept];
    std::vector<const Transform*> deeper;  // only past kKept levels
    int depth = 0;
    for (const GameObject* g = &o; g; g = g->parent(), ++depth) {
        if (depth < kKept) {
            kept[depth] = &g->transform();
        } else {
            deeper.push_back(&g->transform());
        }
    }
    for (int i = depth - 1; i >= 0; --i)
        visit(i < kKept ? *kept[i] : *deeper[std::size_t(i - kKept)], i == depth - 1);
}

WorldPose poseOf(const GameObject& o) {
    WorldPose pose;
    downFromRoot(o, [&](const Transform& t, bool root) {
        pose = root ? WorldPose{t.localPosition(), t.localRotation(), t.localScale()}
                    : WorldPose{pose.transformPoint(t.localPosition()),
                                pose.rotation * t.localRotation(),
                                Vec3::scale(pose.scale, t.localScale())};
    });
    return pose;
}

}  // namespace

WorldPose worldPoseOf(const Transform& t) {
    return poseOf(t.gameObject());
}

Vec3 Transform::position() const {
    const GameObject* p = owner_->parent();
    return p ? poseOf(*p).transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* p = owner_->parent();
    setLocalPosition(p ? p->transform().inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q;
    downFromRoot(*owner_, [&](const Transform& t, bool root) {
        q = root ? t.localRotation() : q * t.localRotation();
    });
    return q;
}

void Transform::setRotation(Quat world) {
    const GameObject* p = owner_->parent();
    setLocalRotation(p ? p->transform().rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s;
    downFromRoot(*owner_, [&](const Transform& t, bool root) {
        s = root ? t.localScale() : Vec3::scale(s, t.localScale());
    });
    return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return poseOf(*owner_).transformPoint(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const WorldPose pose = poseOf(*owner_);
    Vec3 s = pose.scale;
    Vec3 unrotated = pose.rotation.inverse() * (world - pose.position);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

void Transform::lookAt(Vec3 target) {
    Vec3 dir = target - position();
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
    ref.detached_ = parent->detached_;
    ref.inWorld_ = parent->inWorld_;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(child));
    return ref;
}

std::shared_ptr<GameObject> GameObject::createDetached(std::string name) {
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
    if (World* w = World::current()) w->markDestroyed(*object, delay);
}

}  // namespace ts
