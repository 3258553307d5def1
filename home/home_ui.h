#pragma once
// Small helpers the home screen's files share: reaching a control by its child indices, playing a
// sound through the scene's sound player, and the short refusal a panel shows on a button.

#include <initializer_list>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace ts {

class Button;
class Text;

namespace home_ui {

/// Follows child indices from `root` (child path[0], then its child path[1], ...); nullptr when
/// `root` is null or any index is missing.
GameObject* childAt(GameObject* root, std::initializer_list<int> path);
inline GameObject* childAt(const Ref<GameObject>& root, std::initializer_list<int> path) {
    return childAt(root.get(), path);
}

/// The component T on the object at `path` below `root`, or nullptr.
template <class T>
T* componentAt(GameObject* root, std::initializer_list<int> path) {
    GameObject* o = childAt(root, path);
    return o ? o->getComponent<T>() : nullptr;
}
template <class T>
T* componentAt(const Ref<GameObject>& root, std::initializer_list<int> path) {
    return componentAt<T>(root.get(), path);
}

/// True when `panel` exists and is switched on.
bool shown(const Ref<GameObject>& panel);
/// Switches `panel` on or off when it exists.
void show(const Ref<GameObject>& panel, bool on);

/// Plays `clip` through the registered sound player, when there is one.
void playSound(const std::string& clip);

/// How long a refusal keeps its button disabled.
constexpr float kRefusalSeconds = 1.5f;
/// Disables `button`, writes `message` on `label`, and `kRefusalSeconds` of game time later
/// enables the button and empties the label again, unless `host` goes away first.
void refuse(Behaviour& host, Button* button, Text* label, const std::string& message);

}  // namespace home_ui
}  // namespace ts
