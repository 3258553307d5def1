#pragma once
// The game's name for an SDL key ("back" for Escape and the device's back button).

#include <SDL.h>

#include <string>

namespace ts {

std::string keyNameOf(SDL_Keycode key);

}  // namespace ts
