#pragma once
// Reaching a behaviour of a later folder (the aiming component, the computer opponent, the marble
// body) by its class name and the members it lists for inspection, so the match rules need not
// include the folders that build on them.

#include <string_view>

#include "platform/object.h"

namespace ts {

/// The first component on `object` whose class is named `typeName`, or nullptr.
Component* componentNamed(const GameObject* object, std::string_view typeName);
/// Runs the argument-less operation `name` that `component` lists; false when it lists none.
bool runListedOperation(Component* component, std::string_view name);
/// Sets the bool field `name` that `component` lists; false when it lists none.
bool setListedBool(Component* component, std::string_view name, bool value);

}  // namespace ts
