#pragma once
// The cameras and renderers now live in the world, in the order they joined.

#include <algorithm>
#include <vector>

#include "platform/rendering.h"

namespace ts {

class RenderRegistry {
  public:
    static std::vector<Camera*>& cameras() { return list<Camera>(); }
    static std::vector<SpriteRenderer*>& sprites() { return list<SpriteRenderer>(); }
    static std::vector<MeshRenderer*>& meshes() { return list<MeshRenderer>(); }

    /// Adds (live) or removes (not live) a component from its list.
    template <class T>
    static void setLive(T& item, bool live) {
        auto& items = list<T>();
        auto it = std::find(items.begin(), items.end(), &item);
        if (live && it == items.end()) items.push_back(&item);
        if (!live && it != items.end()) items.erase(it);
    }

  private:
    // Never destroyed: templates cached until the process exits still unregister their
    // renderers as they go, after every ordinary static is gone.
    template <class T>
    static std::vector<T*>& list() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

}  // namespace ts
