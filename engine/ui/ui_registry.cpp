#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ts {
namespace {

// Never destroyed, for the same reason as the renderers' lists: cached templates unregister
// their canvases and animators at process exit.
std::vector<Ref<Canvas>>& canvasList() {
    static auto* list = new std::vector<Ref<Canvas>>();
    return *list;
}

std::vector<Ref<Animator>>& animatorList() {
    static auto* list = new std::vector<Ref<Animator>>();
    return *list;
}

template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

// Where an object comes in a depth-first walk of the world: the sibling indices from its root
// down, after the root's own place among the world's roots.
std::vector<int> hierarchyKey(const GameObject& o, const std::vector<GameObject*>& roots) {
    std::vector<int> key;
    const GameObject* top = &o;
    for (; top->parent(); top = top->parent()) key.push_back(top->siblingIndex());
    auto it = std::find(roots.begin(), roots.end(), top);
    key.push_back(int(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void UiRegistry::add(Canvas& canvas) {
    canvasList().emplace_back(&canvas);
}
void UiRegistry::remove(Canvas& canvas) {
    removeFrom(canvasList(), canvas);
}
void UiRegistry::add(Animator& animator) {
    animatorList().emplace_back(&animator);
}
void UiRegistry::remove(Animator& animator) {
    removeFrom(animatorList(), animator);
}

std::vector<Canvas*> UiRegistry::rootCanvases() {
    std::vector<GameObject*> roots;
    if (World* w = World::current()) roots = w->roots();
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& r : canvasList()) {
        Canvas* c = r.get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        GameObject* parent = c->gameObject().parent();
        if (parent && parent->getComponentInParent<Canvas>()) continue;
        entries.push_back({c, hierarchyKey(c->gameObject(), roots)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

std::vector<Animator*> UiRegistry::animators() {
    std::vector<Animator*> out;
    for (const Ref<Animator>& r : animatorList())
        if (Animator* a = r.get()) out.push_back(a);
    return out;
}

}  // namespace ts
