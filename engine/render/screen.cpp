/*
 * Answers Screen's queries from one ScreenState, built on first use; without a capture function,
 * capture() returns an empty Image.
 */
#include "engine/render/screen_state.h"

namespace ts {

ScreenState& screenState() {
    static ScreenState state;
    return state;
}

int Screen::width() {
    return screenState().width;
}
int Screen::height() {
    return screenState().height;
}
void Screen::setKeepAwake(bool on) {
    screenState().keepAwake = on;
}
bool Screen::keepAwake() {
    return screenState().keepAwake;
}

Image Screen::capture() {
    const ScreenState& s = screenState();
    return s.capture ? s.capture() : Image{};
}

}  // namespace ts
