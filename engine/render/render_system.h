#pragma once
// The drawing backend over SDL2. In a window it draws into an off-screen texture of the logical
// size and shows it letterboxed; headless it draws with SDL's software renderer into a memory
// surface. Both paths run the same drawing code, so a headless screenshot is what a window shows.
//
// A frame that looks like the last one is neither drawn nor shown again: the window keeps the
// picture it has.
//
// It also owns the SDL event pump: window events are handled here (focus, minimise, quit) and
// every event is passed on to the listeners, pointer coordinates already mapped to the screen.
// It pumps once per display frame, before any system samples what it took.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/painter.h"
#include "engine/render/renderer_choice.h"
#include "platform/rendering.h"

union SDL_Event;

namespace ts {

class TextureCache;

struct RenderOptions {
    /// No window: draw into a memory surface (screenshots work with no display).
    bool headless = true;
    /// The logical screen size in pixels (portrait 9:16 by default).
    int width = 450;
    int height = 800;
    std::string title = "Tumbleshot";
    /// Which renderer a window draws with (headless always draws in software).
    RendererPreference renderer = RendererPreference::Cheapest;
    /// This game's own binary, started as a probe to find the cheapest renderer without loading
    /// GL here (empty: the accelerated renderer is tried in the window itself).
    std::string rendererProbe;
    /// Pictures for the pieces' look (resource paths); empty or missing: drawn by the engine.
    std::string highlightPicture;
    std::string shadowPicture;
    std::string discPicture;
};

class RenderSystem final : public EngineSystem {
  public:
    using OverlayDrawer = std::function<void(Painter&)>;
    using EventListener = std::function<void(const SDL_Event&)>;

    /// Opens the window (or the memory surface); throws std::runtime_error when SDL cannot.
    explicit RenderSystem(RenderOptions options = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The live render system, or nullptr.
    static RenderSystem* current();

    /// Adds a drawer run after the world every frame, in the order added; the id removes it.
    int addOverlay(OverlayDrawer draw);
    void removeOverlay(int id);
    /// Adds a listener for every SDL event the pump takes; the id removes it.
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    /// Shakes the world's picture for `seconds` (headless: only counted).
    void shake(float seconds);
    int shakeCount() const { return shakes_; }

    /// Draws a frame now (render() does this once per frame). Only the parts of the picture that
    /// differ from the last frame drawn are drawn again; false when nothing differed.
    bool drawFrame();
    /// Makes the next frame draw the whole picture again.
    void redrawAll() { redrawAll_ = true; }
    /// The last frame drawn, RGB.
    Image captureScreen() const;
    /// What the window shows now, RGB, in window pixels (empty headless).
    Image captureWindow() const;
    /// Screen pixels copied into the window when it was last shown (0 headless).
    double pixelsLastShown() const;
    /// Writes the last frame as a PNG file; false (with a log line) when it cannot.
    bool saveScreenshot(const std::string& path) const;

    int width() const { return options_.width; }
    int height() const { return options_.height; }
    bool headless() const { return options_.headless; }
    /// Frames drawn since creation.
    long long frameCount() const { return frames_; }
    /// Frames in which some pixel was drawn again.
    long long repaintCount() const { return repaints_; }
    /// Frames shown in the window.
    long long presentCount() const { return presents_; }
    /// The pictures uploaded to the renderer.
    const TextureCache& textures() const;

    void takePlatformEvents() override;
    void render() override;

  private:
    struct Backend;
    void handleWindowEvent(const SDL_Event& e);
    void mapPointer(SDL_Event& e) const;
    void present();
    void notePicturesStillShown();
    Vec2 shakeOffset() const;

    RenderOptions options_;
    std::unique_ptr<Backend> backend_;
    std::vector<std::pair<int, OverlayDrawer>> overlays_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextId_ = 1;
    int shakes_ = 0;
    double shakeUntil_ = 0;
    float shakeLength_ = 0;
    long long frames_ = 0;
    long long repaints_ = 0;
    long long presents_ = 0;
    bool minimized_ = false;
    bool redrawAll_ = true;
    bool presentNeeded_ = true;  // the window does not show the picture as drawn
};

}  // namespace ts
