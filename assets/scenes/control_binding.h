#pragma once
// Binds controls to the operations that behaviours list in inspect(), by name, so a scene can
// wire a button to a controller without knowing the controller's class.

#include <string>

#include "platform/ui.h"

namespace ts {

/// Runs operation `operation` of `target` (as listed by its inspect()) with `arg`. False, with a
/// log line, when the target is gone or lists no such operation.
bool runOperation(Component* target, const std::string& operation, const Arg& arg = {});

/// Every click of `button` runs `operation` of `target`.
void bindClick(Button& button, Component& target, const std::string& operation);

}  // namespace ts
