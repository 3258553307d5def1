#pragma once
// The object model: engine objects, weak handles, game objects with a transform hierarchy, and
// the components they carry. The scene owns its objects; everybody else holds a Ref.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"

namespace ts {

class Component;
class GameObject;
class Inspector;
struct WorldPoseCache;

/// Names one engine object: a slot index plus the slot's generation when it was taken.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

/// Base of everything a Ref can point at. Copying an Object gives the copy a handle of its own.
class Object {
  public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle handle() const { return handle_; }
    /// The live object behind `h`, or nullptr once it has been destroyed.
    static Object* resolve(Handle h) {
        if (h.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }

    /// One handle slot: its object and the generation a handle must carry to reach it.
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

  private:
    friend struct SlotTable;
    Handle handle_;
    /// The engine's slot table, read inline by every Ref (slot 0 is the null handle's).
    inline static const Slot* slots_ = nullptr;
    inline static std::size_t slotCount_ = 0;
};

/// A weak reference that tests false once its object has been destroyed.
class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(const Object* o) : handle_(o ? o->handle() : Handle{}) {}
    Object* object() const { return Object::resolve(handle_); }
    Handle handle() const { return handle_; }
    void reset(const Object* o = nullptr) { handle_ = o ? o->handle() : Handle{}; }
    explicit operator bool() const { return object() != nullptr; }

  protected:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    Ref(T& p) : RefBase(&p) {}
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
};

/// Marks an object (a game object with its children, or one component) for destruction at the
/// end of this frame, or `delay` seconds of scaled time from now.
void destroy(Object* object, float delay = 0);
inline void destroy(const RefBase& ref, float delay = 0) {
    destroy(ref.object(), delay);
}

/// Position, rotation and scale relative to the parent object.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        noteEdit();
    }
    Quat rotation() const;
    void setRotation(Quat world);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        noteEdit();
    }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        noteEdit();
    }
    /// Product of the scales up the hierarchy (exact while no parent is rotated and scaled
    /// unevenly).
    Vec3 lossyScale() const;

    /// A point in this transform's space turned into world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    /// Rotates by Euler angles (degrees) about the object's own axes.
    void rotate(Vec3 deg) { setLocalRotation(localRotation_ * Quat::euler(deg)); }
    /// Turns the object so that its +z axis points at `target`.
    void lookAt(Vec3 target);

    GameObject& gameObject() const { return *owner_; }

    /// Counts every change of any transform's local pose or parent in the process: while it
    /// stands still, no world pose has changed.
    static std::uint64_t editCount() { return edits_; }
    /// Counts only the changes of transforms marked watched (those a system caches poses under).
    static std::uint64_t watchedEditCount() { return watchedEdits_; }
    void markWatched() const { watched_ = true; }
    /// editCount() just after this transform's local pose or parent last changed (0: never),
    /// by reference for watchers that read it often (valid while the object lives).
    const std::uint64_t& editStamp() const { return stamp_; }

  private:
    friend class GameObject;
    friend struct WorldPoseCache;
    void noteEdit() {
        stamp_ = ++edits_;
        watchedEdits_ += watched_;
    }
    inline static std::uint64_t edits_ = 0;
    inline static std::uint64_t watchedEdits_ = 0;
    GameObject* owner_;
    std::uint64_t stamp_ = 0;
    mutable bool watched_ = false;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    /// The world pose as last worked out, and editCount() then (0: not yet): it stands while
    /// nothing up the chain has been edited since.
    mutable std::uint64_t poseFoundAt_ = 0;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_;
};

/// Base of everything attached to a game object. Engine components (bodies, colliders,
/// renderers, controls) and the game's behaviours derive from it.
class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// The class name, without namespace ("gameManager", "Rigidbody").
    const std::string& typeName() const { return *typeName_; }
    /// The size of the component's own class: the bytes a copy of it occupies.
    std::size_t classSize() const { return classSize_; }

    /// Lists the fields and operations that tests, the driver and template copies may reach.
    /// Every Ref field pointing into a copied template tree is re-pointed to the copy through this.
    virtual void inspect(Inspector&) {}

  protected:
    /// The component joined (true) or left (false) the running world: its object is in a scene
    /// and active in the hierarchy. Engine components register with their systems here.
    virtual void onLive(bool) {}
    virtual void onEnabledChanged() {}

  private:
    friend class GameObject;
    friend class World;
    friend class TemplateCopier;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool destroyed_ = false;
    /// A behaviour the world has registered (found once, so events need no cast).
    bool registeredBehaviour_ = false;
    const std::string* typeName_ = nullptr;
    Cloner cloner_ = nullptr;
    std::size_t classSize_ = 0;
};

namespace detail {
const std::string* typeNameOf(const std::type_info& info);

/// dynamic_cast<T*>(c), its answer kept for each exact class of component met (it depends on
/// that class alone): the lookups the game makes every frame cost a table read.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        constexpr std::size_t kSlots = 16;
        constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
        struct Kept {
            const std::type_info* type[kSlots];
            std::ptrdiff_t offset[kSlots];
        };
        static thread_local Kept kept;
        const std::type_info* type = &typeid(*c);
        const std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
        if (kept.type[slot] != type) {
            T* t = dynamic_cast<T*>(c);
            kept.type[slot] = type;
            kept.offset[slot] =
                t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNot;
        }
        const std::ptrdiff_t offset = kept.offset[slot];
        return offset == kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}
template <class T>
std::unique_ptr<Component> cloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}
}  // namespace detail

/// A named object in a scene (or in a detached template tree) with a transform, children and
/// components. Created through create(), instantiate() or a template; never with new.
class GameObject final : public Object {
  public:
    /// Creates an object in the active scene, or under `parent` when one is given.
    static GameObject& create(std::string name, GameObject* parent = nullptr);
    /// Creates the root of a detached tree (a template): none of it runs until instantiated.
    static std::shared_ptr<GameObject> createDetached(std::string name);
    /// Deep-copies `original` (a template or a live object) into the active scene or under
    /// `parent`, at a world position and rotation.
    static GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                   GameObject* parent = nullptr);
    /// Deep copy that keeps the original's local transform.
    static GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Keeps this root object (and its children) when the active scene is replaced.
    static void dontDestroyOnLoad(GameObject& root);

    /// First active object with this name anywhere in the running world.
    static GameObject* find(std::string_view name);
    /// First active object with this tag; all active objects with it.
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    /// Part of a template tree rather than of a running scene.
    bool isDetached() const { return detached_; }
    /// Marked for destruction (still there until the end of the frame).
    bool isDestroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    /// Child `i`, or nullptr outside 0..childCount()-1.
    GameObject* child(int i) const;
    /// First direct child with this name.
    GameObject* findChild(std::string_view name) const;
    int siblingIndex() const;
    /// Moves this object under `newParent` (nullptr: to the root of its scene), keeping its
    /// world position, rotation and scale when `worldPositionStays`.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    /// The object's path from its root: names joined with '/'.
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class TemplateCopier;
    explicit GameObject(std::string name);
    Component& attach(std::unique_ptr<Component> c, const std::type_info& type, std::size_t size,
                      Component::Cloner cloner);
    static void collectOfType(std::vector<Component*>& out, bool includeInactive,
                              bool (*matches)(const Component&));

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool detached_ = false;
    bool inWorld_ = false;
    bool destroyed_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from ts::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(attach(std::move(c), typeid(T), sizeof(T), &detail::cloneAs<T>));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
    std::vector<Component*> found;
    collectOfType(found, includeInactive,
                  [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

}  // namespace ts
