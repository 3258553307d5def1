// The game-facing Input statics, read from the live input system.
#include "platform/input.h"

#include "engine/input/input_system.h"
#include "engine/input/key_names.h"

namespace ts {
namespace {

// What the game may see this frame: nothing when no input runs or a full-screen ad covers it.
const InputState* gameState() {
    InputSystem* input = InputSystem::current();
    return input && !input->gameInputBlocked() ? &input->state() : nullptr;
}

}  // namespace

Vec2 Input::pointerPosition() {
    InputSystem* input = InputSystem::current();
    return input ? input->state().pointerPosition() : Vec2{};
}

bool Input::pointerHeld() {
    const InputState* s = gameState();
    return s && s->pointerHeld();
}

bool Input::pointerPressed() {
    const InputState* s = gameState();
    return s && s->pointerPressed();
}

bool Input::pointerReleased() {
    const InputState* s = gameState();
    return s && s->pointerReleased();
}

double Input::lastTouchTime() {
    InputSystem* input = InputSystem::current();
    return input ? input->lastTouchTime() : 0;
}

bool Input::getKey(std::string_view key) {
    const InputState* s = gameState();
    return s && s->key(normalizeKeyName(key));
}

bool Input::getKeyDown(std::string_view key) {
    const InputState* s = gameState();
    return s && s->keyDown(normalizeKeyName(key));
}

bool Input::getKeyUp(std::string_view key) {
    const InputState* s = gameState();
    return s && s->keyUp(normalizeKeyName(key));
}

const std::string& Input::inputString() {
    static const std::string none;
    const InputState* s = gameState();
    return s ? s->typed() : none;
}

}  // namespace ts
