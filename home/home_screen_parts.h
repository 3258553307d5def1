#pragma once
// Small helpers the home screen's controllers share: the screen's sounds, showing panels and
// controls, and the banner.

#include "platform/object.h"

namespace ts::home_screen {

/// Plays a sound through the scene's sound player, if there is one.
void playSound(const char* name);
bool shown(const Ref<GameObject>& panel);
void show(const Ref<GameObject>& panel, bool on);
/// A button that opens `panel`: the click, and unless it is open already, the panel with its sound.
void openPanel(const Ref<GameObject>& panel);
/// Shows or hides the object of `control`.
template <class T>
void show(const Ref<T>& control, bool on) {
    if (control) control->gameObject().setActive(on);
}
void requestBanner();
void hideBanner();

}  // namespace ts::home_screen
