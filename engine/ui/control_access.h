#pragma once
// What the automation driver reads from and does to UI objects: the text, interactable flag,
// fill, slider value, picture and colour an object shows, and finger-like actions on controls.
// Actions return "" on success, else the reason they were refused.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace ts {

class ControlAccess {
  public:
    /// A text field's text, else a label's text (rich-text tags included).
    static std::optional<std::string> text(const GameObject& o);
    static std::optional<bool> interactable(const GameObject& o);
    static std::optional<float> fill(const GameObject& o);
    static std::optional<float> sliderValue(const GameObject& o);
    /// The image's picture name.
    static std::optional<std::string> sprite(const GameObject& o);
    /// The colour of its image or label.
    static std::optional<Color> color(const GameObject& o);

    /// Clicks its button as a finger would: refused when a finger at the button's centre would
    /// press something else (a full-screen ad, a control or panel on top). Counts as a touch.
    static std::string click(GameObject& o);
    /// What a finger at the control's centre would press instead of it ("" when nothing).
    static std::string coverOver(const Selectable& control);
    /// Moves its slider to `value` as a finger would (listeners fire).
    static std::string slide(GameObject& o, float value);
    /// Focuses its text field and replaces the text as typed.
    static std::string type(GameObject& o, std::string_view text);
    /// Takes the focus from its text field.
    static std::string unfocus(GameObject& o);
};

}  // namespace ts
