/*
 * Turns SDL mouse, finger, key and text events into one queue, which also takes pushed events.
 * Each frame pollEvents must run first: it moves what it can from the queue into the state and
 * decides whether an ad blocks the game. pointerEvents then reads that state and offers a press to
 * the ad, the UI and the world in turn. The layer that takes it is remembered as the capture and
 * receives the drags and the release. Replacing a layer drops its capture, so no later call
 * reaches a layer that is gone.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/ad_pointer_layer.h"
#include "engine/input/sdl_key_names.h"
#include "engine/render/render_system.h"
#include "engine/replay/replay_tap.h"
#include "platform/rendering.h"
#include "platform/time.h"

namespace ts {
namespace {
InputSystem* live = nullptr;
}

InputSystem::InputSystem()
    : adLayer_(std::make_unique<AdPointerLayer>(*this)),
      worldLayer_(std::make_unique<WorldPointerLayer>()) {
    live = this;
}

InputSystem::~InputSystem() {
    // The render system may have been destroyed first. Comparing it with the current one decides
    // whether renderer_ may still be used, without dereferencing it.
    if (renderer_ && RenderSystem::current() == renderer_)
        renderer_->removeEventListener(listenerId_);
    if (live == this) live = nullptr;
}

void InputSystem::listenTo(RenderSystem& renderer) {
    if (renderer_ && RenderSystem::current() == renderer_)
        renderer_->removeEventListener(listenerId_);
    renderer_ = &renderer;
    listenerId_ = renderer.addEventListener([this](const SDL_Event& e) { handleSdlEvent(e); });
}

void InputSystem::setScreenSize(Vec2 pixels) {
    screenSize_ = pixels;
    screenFixed_ = true;
}

InputSystem* InputSystem::current() {
    return live;
}

void InputSystem::setUiLayer(PointerLayer* ui) {
    // A press the old UI layer had taken ends here without a release call; otherwise the next drag
    // would go to a layer its owner may have destroyed.
    if (captured_ == ui_) captured_ = nullptr;
    ui_ = ui;
}

void InputSystem::setWorldPicker(WorldPointerLayer::Picker pick) {
    // The assignment below destroys the old world layer, so a capture of it has to go first.
    if (captured_ == worldLayer_.get()) captured_ = nullptr;
    worldLayer_ = std::make_unique<WorldPointerLayer>(std::move(pick));
}

void InputSystem::push(InputEvent event) {
    queue_.push_back(std::move(event));
}

void InputSystem::handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthesised mouse events; the finger events below cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 p{float(e.button.x), float(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                push(PointerDownEvent{p});
            } else {
                push(PointerUpEvent{p});
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            push(PointerMoveEvent{{float(e.motion.x), float(e.motion.y)}});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across a 450 pixel screen
            // is 225.
            const Vec2 p{e.tfinger.x * screenSize_.x, e.tfinger.y * screenSize_.y};
            // Only the first finger counts. Others are ignored until it lifts, and one still down
            // then does not take over; a new touch must begin.
            if (e.type == SDL_FINGERDOWN && !fingerActive_) {
                fingerActive_ = true;
                primaryFinger_ = e.tfinger.fingerId;
                push(PointerDownEvent{p});
            } else if (fingerActive_ && e.tfinger.fingerId == primaryFinger_) {
                if (e.type == SDL_FINGERUP) {
                    fingerActive_ = false;
                    push(PointerUpEvent{p});
                } else if (e.type == SDL_FINGERMOTION) {
                    push(PointerMoveEvent{p});
                }
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            push(KeyEvent{keyNameOf(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
            return;
        case SDL_TEXTINPUT:
            push(TextEvent{e.text.text});
            return;
        default:
            return;
    }
}

void InputSystem::pollEvents() {
    if (!screenFixed_) screenSize_ = {float(Screen::width()), float(Screen::height())};
    ReplayTap::beforeInputSample(queue_);
    if (ReplayTap::recordingInput() && !queue_.empty()) {
        // beginFrame removes the events it applies, so the recorder needs a copy from before. The
        // size difference is how many were applied: 5 queued with 2 left over means the first 3
        // belong to this frame.
        const std::deque<InputEvent> queued = queue_;
        state_.beginFrame(queue_);
        ReplayTap::inputSampled(queued, queued.size() - queue_.size());
    } else {
        state_.beginFrame(queue_);
    }
    // Decided once per frame, before the layers run: a press that closes the ad in pointerEvents
    // stays hidden from the game's Input for that frame.
    blocked_ = AdPointerLayer::adCoversGame();
    if (state_.pointerHeld()) noteTouch();
}

void InputSystem::noteTouch() {
    lastTouch_ = Time::realtimeSinceStartup();
}

bool InputSystem::pointerQueued() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const InputEvent& e) {
        return !std::holds_alternative<KeyEvent>(e) && !std::holds_alternative<TextEvent>(e);
    });
}

void InputSystem::pointerEvents() {
    const Vec2 at = state_.pointerPosition();
    // Tested before the held case because a fresh press is also held: the press frame calls press,
    // and drags begin one frame later.
    if (state_.pointerPressed()) {
        // When no layer takes the press, the capture stays null and its drags and release go
        // nowhere.
        captured_ = nullptr;
        for (PointerLayer* layer :
             {adLayer_.get(), ui_, static_cast<PointerLayer*>(worldLayer_.get())}) {
            if (layer && layer->press(at)) {
                captured_ = layer;
                break;
            }
        }
    } else if (state_.pointerHeld() && captured_) {
        captured_->drag(at);
    } else if (state_.pointerReleased() && captured_) {
        PointerLayer* layer = captured_;
        // Cleared before the call, so code run by release already sees no capture and may replace
        // layers.
        captured_ = nullptr;
        layer->release(at);
    }
}

}  // namespace ts
