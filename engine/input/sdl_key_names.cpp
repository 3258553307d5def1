/*
 * Maps SDL key codes to the game's names, with fixed names for common keys and SDL's own name,
 * normalized, for the rest.
 */
#include "engine/input/sdl_key_names.h"

#include "engine/input/key_names.h"

namespace ts {

std::string keyNameOf(SDL_Keycode key) {
    // Letter codes are consecutive: SDLK_c is 2 past SDLK_a, which gives "c".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_DELETE:
            return "delete";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_HOME:
            return "home";
        case SDLK_END:
            return "end";
        case SDLK_TAB:
            return "tab";
        default:
            // For example, SDL's "Left Shift" becomes "left shift".
            return normalizeKeyName(SDL_GetKeyName(key));
    }
}

}  // namespace ts
