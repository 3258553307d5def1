#pragma once
// Small helpers the home screen's controllers share: the screen's sounds, showing panels and
// controls, the banner, and a task run once after a delay.

#include <functional>

#include "platform/object.h"
#include "platform/routine.h"

namespace ts::home_screen {

/// Plays a sound through the scene's sound player, if there is one.
void playSound(const char* name);
bool shown(const Ref<GameObject>& panel);
void show(const Ref<GameObject>& panel, bool on);
/// Shows or hides the object of `control`.
template <class T>
void show(const Ref<T>& control, bool on) {
    if (control) control->gameObject().setActive(on);
}
void requestBanner();
void hideBanner();
/// Runs `task` once after `seconds` of scaled time: start it on the behaviour it belongs to.
Routine runAfter(float seconds, std::function<void()> task);

}  // namespace ts::home_screen
