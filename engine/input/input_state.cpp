#include "engine/input/input_state.h"

namespace ts {

void InputState::beginFrame(std::deque<InputEvent>& queue) {
    pointerPressed_ = pointerReleased_ = false;
    down_.clear();
    up_.clear();
    typed_.clear();
    while (!queue.empty() && apply(queue.front())) queue.pop_front();
}

bool InputState::apply(const InputEvent& event) {
    const bool pointerEdged = pointerPressed_ || pointerReleased_;
    if (auto* down = std::get_if<PointerDownEvent>(&event)) {
        if (pointerEdged) return false;
        pointerPosition_ = down->position;
        if (!pointerHeld_) pointerPressed_ = pointerHeld_ = true;
    } else if (auto* move = std::get_if<PointerMoveEvent>(&event)) {
        // A move after this frame's press or release belongs to the next frame: the press (or the
        // release) is judged where it happened, and a quick flick's first move is a drag.
        if (pointerEdged) return false;
        pointerPosition_ = move->position;
    } else if (auto* up = std::get_if<PointerUpEvent>(&event)) {
        if (pointerEdged) return false;
        pointerPosition_ = up->position;
        if (pointerHeld_) {
            pointerHeld_ = false;
            pointerReleased_ = true;
        }
    } else if (auto* key = std::get_if<KeyEvent>(&event)) {
        return applyKey(*key);
    } else if (auto* text = std::get_if<TextEvent>(&event)) {
        typed_ += text->text;
    }
    return true;
}

bool InputState::applyKey(const KeyEvent& key) {
    if (!key.repeat && (down_.count(key.key) || up_.count(key.key))) return false;
    if (key.down) {
        // Done before the repeat return below, so a held key adds a character for each repeat.
        if (key.key == "backspace") typed_ += '\b';
        if (key.key == "return") typed_ += '\n';
    }
    if (key.repeat) return true;
    if (key.down && held_.insert(key.key).second) down_.insert(key.key);
    if (!key.down && held_.erase(key.key)) up_.insert(key.key);
    return true;
}

}  // namespace ts
