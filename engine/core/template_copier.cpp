// Deep copies of object trees: templates become live objects, live objects can be cloned.
// References that point inside the copied tree are re-pointed to the copies.

#include <stdexcept>
#include <unordered_map>

#include "engine/core/world.h"
#include "platform/behaviour.h"
#include "platform/inspector.h"
#include "platform/log.h"

namespace ts {

// Copies a tree in two passes. The first builds the new objects and notes which original each one
// came from; the second, remap, fixes references and has to wait until the whole tree is copied,
// because a field may point at an object that is copied later. Use a new copier for each tree,
// since the notes are never cleared.
class TemplateCopier {
  public:
    std::unique_ptr<GameObject> copy(const GameObject& src) {
        auto dst = std::unique_ptr<GameObject>(new GameObject(src.name_));
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.setLocalPosition(src.transform_.localPosition());
        dst->transform_.setLocalRotation(src.transform_.localRotation());
        dst->transform_.setLocalScale(src.transform_.localScale());
        // The slot index alone is enough as a key, because two living objects never share a slot.
        copies_[src.handle().index] = dst.get();
        for (const auto& c : src.components_) {
            if (c->destroyed_) continue;
            std::unique_ptr<Component> clone = c->cloner_ ? c->cloner_(*c) : nullptr;
            if (!clone) {
                Log::error(c->typeName() + " cannot be copied; left out of " + src.path());
                continue;
            }
            clone->owner_ = dst.get();
            copies_[c->handle().index] = clone.get();
            created_.push_back(clone.get());
            dst->components_.push_back(std::move(clone));
        }
        for (const auto& child : src.children_) {
            // The recursion fills the same copies_ map, so references between branches can be
            // resolved as well.
            auto c = copy(*child);
            c->parent_ = dst.get();
            dst->children_.push_back(std::move(c));
        }
        return dst;
    }

    /// Re-points Ref fields of the new components that name objects of the original tree.
    void remap() {
        struct Remapper final : NullInspector {
            TemplateCopier* self;
            void field(std::string_view, RefBase& r) override { self->remapOne(r); }
            void field(std::string_view, RefListView& list) override {
                for (std::size_t i = 0; i < list.size(); ++i) self->remapOne(list.at(i));
            }
            using NullInspector::field;
        } remapper;
        remapper.self = this;
        // Only the new components are visited, so the fields of the original tree stay as they
        // are.
        for (Component* c : created_) c->inspect(remapper);
    }

    // Works from the top down, because a child's active state depends on its parent's. Behaviours
    // under inactive objects are registered too; objectsJoined may register them again, which has
    // no effect. It needs a current world, which place has checked.
    static void markInWorld(GameObject& o, bool parentActive) {
        o.inWorld_ = true;
        o.detached_ = false;
        o.activeInHierarchy_ = o.activeSelf_ && parentActive;
        World* w = World::current();
        for (const auto& c : o.components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) w->registerBehaviour(*b);
        for (const auto& child : o.children_) markInWorld(*child, o.activeInHierarchy_);
    }

    static GameObject& place(const GameObject& original, GameObject* parent, const Vec3* position,
                             const Quat* rotation);

  private:
    void remapOne(RefBase& r) {
        Handle h = r.handle();
        // Slots are reused, so a dead handle can carry the index of an object that was just
        // copied. Without this check it would be pointed at an unrelated copy.
        if (!Object::resolve(h)) return;
        auto it = copies_.find(h.index);
        // A target outside the copied tree is not in the map, so the copy and the original both
        // refer to the same object.
        if (it != copies_.end()) r.reset(it->second);
    }

    std::unordered_map<std::uint32_t, Object*> copies_;
    std::vector<Component*> created_;
};

GameObject& TemplateCopier::place(const GameObject& original, GameObject* parent,
                                  const Vec3* position, const Quat* rotation) {
    World* w = World::current();
    if (!w) throw std::logic_error("instantiate needs a running engine");
    if (parent && parent->detached_) {
        Log::error("instantiate under a template object is not supported: " + parent->path());
        // The copy is still made, but as a scene root.
        parent = nullptr;
    }
    TemplateCopier copier;
    // Finished before it is attached, so an object can be instantiated under itself without the
    // copy being copied in turn.
    std::unique_ptr<GameObject> copy = copier.copy(original);
    copier.remap();
    GameObject& ref = *copy;
    ref.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(copy));
    } else {
        w->adopt(std::move(copy), false);
    }
    markInWorld(ref, !parent || parent->activeInHierarchy_);
    // Set after attaching because these are world values. Without them the copy keeps the
    // original's local pose under its new parent.
    if (position) ref.transform_.setPosition(*position);
    if (rotation) ref.transform_.setRotation(*rotation);
    // Last, because awake and onEnable run in here and should find the parent and the pose in
    // place.
    w->objectsJoined(ref);
    return ref;
}

GameObject& GameObject::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                    GameObject* parent) {
    return TemplateCopier::place(original, parent, &position, &rotation);
}

GameObject& GameObject::instantiate(const GameObject& original, GameObject* parent) {
    return TemplateCopier::place(original, parent, nullptr, nullptr);
}

}  // namespace ts
