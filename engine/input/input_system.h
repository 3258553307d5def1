#pragma once
// The input backend: turns SDL events (mouse, first finger, keys, text) and injected events into
// one queue, samples it at the start of every frame (step 1) and routes the pointer in step 4:
// a full-screen ad first, then the UI, then the collider under the pointer.
//
// SDL events reach handleSdlEvent from whoever pumps SDL (the render system's event listeners).
// While a full-screen ad covers the game, the game sees no pointer and no keys.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/input/pointer_layer.h"
#include "engine/input/world_pointer_layer.h"

union SDL_Event;

namespace ts {

class RenderSystem;

class InputSystem final : public EngineSystem {
  public:
    /// Becomes the input the game's Input statics read, until destroyed.
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The live input system, or nullptr.
    static InputSystem* current();

    /// Queues an event for the start of the next frame (the injector and the driver use this).
    void push(InputEvent event);
    /// Translates one SDL event (mouse, finger, key, text input) and queues it.
    void handleSdlEvent(const SDL_Event& event);

    /// The layer between the full-screen ad and the world (the UI system); nullptr removes it.
    void setUiLayer(PointerLayer* ui);
    /// Replaces how a press finds the object under the pointer (default: camera ray and physics).
    void setWorldPicker(WorldPointerLayer::Picker pick);
    /// Takes SDL events from the render system's pump until either goes away.
    void listenTo(RenderSystem& renderer);
    /// Fixes the screen size in pixels (tests); otherwise it follows Screen every frame.
    /// Finger positions arrive as fractions of it.
    void setScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screenSize_; }

    /// This frame's raw sample (what the layers see).
    const InputState& state() const { return state_; }
    /// A full-screen ad covers the game this frame: the game's Input reads nothing.
    bool gameInputBlocked() const { return blocked_; }
    /// Real time of the latest frame with the pointer down anywhere, or of the latest noted touch.
    double lastTouchTime() const { return lastTouch_; }
    /// Counts a touch now that did not come through the pointer (ControlAccess::click).
    void noteTouch();
    /// A pointer event waits for a coming frame.
    bool pointerQueued() const;
    /// Puts back the last touch a recorded match began with (a playback, on its own clock).
    void setLastTouchTime(double realtime) { lastTouch_ = realtime; }

    void pollEvents() override;
    void pointerEvents() override;

  private:
    std::deque<InputEvent> queue_;
    InputState state_;
    bool blocked_ = false;
    double lastTouch_ = 0;
    Vec2 screenSize_{450, 800};
    bool screenFixed_ = false;
    RenderSystem* renderer_ = nullptr;
    int listenerId_ = 0;
    long long primaryFinger_ = -1;
    bool fingerActive_ = false;

    std::unique_ptr<PointerLayer> adLayer_;
    PointerLayer* ui_ = nullptr;
    std::unique_ptr<WorldPointerLayer> worldLayer_;
    PointerLayer* captured_ = nullptr;
};

}  // namespace ts
