#pragma once
// Small builders for the match screens' controls in the house look: every function creates one
// object under `parent`, placed by a box in the parent's rectangle, and returns it.

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/ui.h"

namespace ts::ui_kit {

/// The game's palette. The button fills are dark enough for cream captions (4.5:1 or more).
namespace palette {
constexpr Color ink = Color::rgb(46, 32, 22);
constexpr Color cream = Color::rgb(255, 246, 228);
constexpr Color panel = Color::rgb(255, 248, 236);
constexpr Color panelHeader = Color::rgb(236, 214, 180);
constexpr Color walnut = Color::rgb(92, 58, 36);
constexpr Color gold = Color::rgb(242, 184, 48);
constexpr Color green = Color::rgb(46, 125, 50);
constexpr Color red = Color::rgb(198, 40, 40);
constexpr Color blue = Color::rgb(21, 101, 192);
constexpr Color dim = {0, 0, 0, 0.6f};
}  // namespace palette

/// A plain object with a box: `size` canvas units, its centre at `center` in the parent's
/// rectangle, measured from the parent's top-left corner.
GameObject& box(const std::string& name, GameObject& parent, Vec2 center, Vec2 size);
/// An object that fills its parent.
GameObject& fill(const std::string& name, GameObject& parent);
/// A flat rounded shape.
UiImage& shape(const std::string& name, GameObject& parent, Vec2 center, Vec2 size, Color color,
               float cornerRadius = 0, bool shadow = false);
/// A picture, kept in shape.
UiImage& picture(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                 const std::string& path);
/// A label.
Text& label(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
            const std::string& text, float fontSize, Color color = palette::ink, bool bold = false,
            TextAlign align = TextAlign::MiddleCenter);
/// A rounded button with a centred caption (its child 0).
Button& button(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
               const std::string& caption, Color color, float fontSize = 48,
               Color captionColor = palette::cream);
/// A round icon button showing the picture at `iconPath` (its child 0).
Button& iconButton(const std::string& name, GameObject& parent, Vec2 center, float diameter,
                   const std::string& iconPath, Color color);
/// Makes `object` fade in and out as it is shown and hidden.
void markPanel(GameObject& object);
/// A full-screen modal panel: a dimmed backdrop that swallows presses, with a card of
/// `cardSize` centred on it (the card is child 0 of the returned object) and a header band
/// with `title`.
GameObject& modal(const std::string& name, GameObject& parent, Vec2 cardSize,
                  const std::string& title);
/// The card of a modal built by modal().
GameObject& cardOf(GameObject& modal);

}  // namespace ts::ui_kit
