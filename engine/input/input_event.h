#pragma once
// One input happening, in the form every source (SDL, the test injector, the driver) is turned
// into before the input state sees it, so all sources take the same path.

#include <string>
#include <variant>

#include "platform/math.h"

namespace ts {

struct PointerDownEvent {
    Vec2 position;  ///< screen pixels
};
struct PointerMoveEvent {
    Vec2 position;
};
struct PointerUpEvent {
    Vec2 position;
};
struct KeyEvent {
    std::string key;  ///< normalised key name (see platform/input.h)
    bool down = true;
    bool repeat = false;  ///< an auto-repeat of a held key: only editing keys act on it
};
struct TextEvent {
    std::string text;  ///< UTF-8
};

using InputEvent =
    std::variant<PointerDownEvent, PointerMoveEvent, PointerUpEvent, KeyEvent, TextEvent>;

}  // namespace ts
