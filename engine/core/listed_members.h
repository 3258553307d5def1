#pragma once
// Reaching what a component lists for inspection by name: the automation driver's way in. Game
// code names the type and calls it directly instead.

#include <functional>
#include <string_view>

#include "platform/inspector.h"

namespace ts {

/// The first component on `object` whose class is named `typeName` ("gameManager"), or nullptr.
Component* componentNamed(const GameObject& object, std::string_view typeName);

/// The operation `name` that `component` lists (the first, if it lists two), or an empty function
/// when it lists none.
std::function<void(const Arg&)> listedOperation(Component& component, std::string_view name);

}  // namespace ts
