#pragma once
// Builders for the home screen's look, on top of ui_kit: 9-slice plates, picture buttons and the
// modal panels (a dimmed backdrop, a card, a ribbon title). Every function creates one object
// under `parent`, placed by its centre and size in the parent's rectangle, and returns it.

#include <string>

#include "assets/scenes/ui_kit.h"
#include "platform/ui.h"

namespace ts::home_widgets {

/// A stretched picture with a 9-slice border of `border` picture pixels on every side.
UiImage& plate(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
               const std::string& path, float border);
/// A picture that is itself the button (round icons, the big match buttons).
Button& pictureButton(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                      const std::string& path);
/// A round icon button with a caption below it; the icon is the button, the caption its child 0.
Button& captionedIcon(const std::string& name, GameObject& parent, Vec2 center, float diameter,
                      const std::string& iconPath, const std::string& caption);
/// A full-screen panel root: the dimmed backdrop that swallows presses to the screen below;
/// it fades in and out as it is shown and hidden.
GameObject& panelRoot(const std::string& name, GameObject& canvas);
/// A card (the Panel picture) on a panel root.
GameObject& card(const std::string& name, GameObject& root, Vec2 center, Vec2 size);
/// A ribbon with `title` across the top edge of a card at `cardCenter` of `cardSize`.
GameObject& ribbon(GameObject& root, Vec2 cardCenter, Vec2 cardSize, const std::string& title);
/// The round close control.
Button& closeButton(const std::string& name, GameObject& parent, Vec2 center);
/// A single-line name field: the field's child 0 is its text label, child 1 its placeholder.
InputField& nameField(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                      int characterLimit);

}  // namespace ts::home_widgets
