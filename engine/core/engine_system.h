#pragma once
// A backend plugged into the frame loop (physics, input and UI, drawing, sound, ad network).
// The engine calls these at fixed points of every frame; see Engine::step for the order.

namespace ts {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// Asked at the start of every frame: true while game time must stand still (a full-screen
    /// ad covers the game). Unscaled and real time run on and the time scale is left alone.
    virtual bool holdsGameTime() const { return false; }
    /// Step 1, once per display frame (its first game step): take the platform's event queue.
    virtual void takePlatformEvents() {}
    /// Step 1, every game step: sample the events taken (pointer, keys, text, focus, quit).
    virtual void pollEvents() {}
    /// Step 2, after a scene load finished and its behaviours were created.
    virtual void sceneLoaded() {}
    /// Step 3, after the behaviours' fixedUpdate: one physics step and its events.
    virtual void fixedStep(float dt) { (void)dt; }
    /// Step 4: pointer and UI events.
    virtual void pointerEvents() {}
    /// Step 7, before the main-thread queue is drained: services that count unscaled time.
    virtual void serviceTick(double unscaledDt) { (void)unscaledDt; }
    /// Step 8: draw the frame.
    virtual void render() {}
    /// Step 8, after the end-of-frame routines (screen captures are taken by then).
    virtual void frameDrawn() {}
};

}  // namespace ts
