#pragma once
// The parts the home screen's modal panels are made of, in the house look: a dimmed backdrop
// that swallows presses, a cream card, a red title ribbon and a round close button.

#include <string>

#include "assets/scenes/ui_kit.h"

namespace ts::home_panel_kit {

/// A hidden full-screen panel: the dimmed backdrop the panel's parts go on.
GameObject& backdrop(const std::string& name, GameObject& canvas);
/// The panel's card, `size` canvas units, centred at `center` of the screen.
GameObject& card(GameObject& parent, Vec2 center, Vec2 size);
/// A title ribbon `width` wide, centred at `center` of `parent`.
GameObject& ribbon(GameObject& parent, Vec2 center, float width, const std::string& title);
/// The round close button, centred at `center` of `parent`.
Button& closeButton(GameObject& parent, Vec2 center);
/// A 9-sliced picture filling a box of `parent`.
UiImage& plate(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
               const std::string& path, float border);

}  // namespace ts::home_panel_kit
