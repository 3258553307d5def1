/*
 * Runs the game's picture from SDL setup to the window, and pumps SDL's events. A frame is first
 * recorded as a list of commands, compared with the previous list, and replayed only inside the
 * areas that changed; showing it in the window is a separate step, driven by presentNeeded_.
 * Window events can raise that flag too, or ask for a full redraw. Events are handled here first,
 * then mapped to screen coordinates, then given to the listeners. One instance at a time is
 * registered in live, and the screen capture and shake hooks point at it until it is destroyed.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_io.h"
#include "engine/render/letterbox.h"
#include "engine/render/screen_state.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_presenter.h"
#include "engine/render/world_drawer.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace ts {
namespace {

// Set as the last part of construction and cleared in the destructor, so a constructor that throws
// leaves it null and another attempt can be made.
RenderSystem* live = nullptr;

// Shake amplitude in screen pixels at its start; it dies away linearly.
constexpr float kShakePixels = 6;

std::shared_ptr<Sprite> optionalPicture(const std::string& path) {
    return path.empty() ? nullptr : Resources::load<Sprite>(path);
}

}  // namespace

struct RenderSystem::Backend {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless: what is drawn
    SDL_Texture* target = nullptr;   // windowed: what is drawn, then shown letterboxed
    // True only when this object started SDL's video, so that video started by other code is left
    // running.
    bool ownsVideo = false;
    bool screenSaverOff = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<WindowPresenter> presenter;  // windowed only
    PieceLook look;
    std::vector<DrawCommand> lastFrame;  // what the target holds now, as drawn
    std::vector<DrawCommand> frame;      // this frame's list (kept to reuse its storage)

    // The order matters: the caches and the painter work with the renderer and go first, then the
    // target texture, then the renderer, and only after it the surface or window it draws into.
    ~Backend() {
        presenter.reset();
        painter.reset();
        text.reset();
        textures.reset();
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (screenSaverOff) SDL_EnableScreenSaver();
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

RenderSystem::RenderSystem(RenderOptions options)
    : options_(std::move(options)), backend_(std::make_unique<Backend>()) {
    if (live) throw std::logic_error("only one render system may run at a time");
    options_.width = std::max(1, options_.width);
    options_.height = std::max(1, options_.height);
    Backend& b = *backend_;
    const int w = options_.width, h = options_.height;
    if (options_.headless) {
        b.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (b.surface) b.renderer = SDL_CreateSoftwareRenderer(b.surface);
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(std::string("no video: ") + SDL_GetError());
            b.ownsVideo = true;
        }
        // A window drawn by the software renderer is shown through the platform's own
        // framebuffer: SDL would otherwise bring up OpenGL (on a machine without a GPU, a whole
        // software rasteriser) just to copy it to the screen. The environment may still ask.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Window, renderer and target are each made only if the one before succeeded, so the
        // single check on the target below covers a failure of all three.
        b.window =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (b.window) {
            std::string chosen;
            b.renderer =
                createWindowRenderer(b.window, options_.renderer, options_.rendererProbe, chosen);
            if (b.renderer) Log::info("render: " + chosen);
        }
        if (b.renderer) {
            b.target = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, w, h);
            if (b.target) {
                SDL_SetTextureScaleMode(b.target, SDL_ScaleModeLinear);
                // The picture is opaque: shown by a plain copy, not blended over the bars' black.
                SDL_SetTextureBlendMode(b.target, SDL_BLENDMODE_NONE);
            }
        }
        if (!b.target) {
            // The message is copied before the backend is torn down, because the SDL calls made
            // during teardown may replace it.
            std::string why = SDL_GetError();
            backend_.reset();
            throw std::runtime_error("no window to draw in: " + why);
        }
        keepDecodedPictures(false);
        b.presenter =
            std::make_unique<WindowPresenter>(b.renderer, b.target, Vec2{float(w), float(h)});
    }
    if (!b.renderer) {
        std::string why = SDL_GetError();
        backend_.reset();
        throw std::runtime_error("no renderer: " + why);
    }
    b.textures = std::make_unique<TextureCache>(b.renderer);
    b.text = std::make_unique<TextCache>(b.renderer);
    b.painter =
        std::make_unique<SdlPainter>(b.renderer, *b.textures, *b.text, Vec2{float(w), float(h)});
    b.look = {optionalPicture(options_.discPicture), optionalPicture(options_.shadowPicture),
              optionalPicture(options_.highlightPicture)};

    live = this;
    ScreenState& screen = screenState();
    screen.width = w;
    screen.height = h;
    // This hook and the shake hook capture this, so the destructor has to clear them before the
    // object is gone.
    screen.capture = [this] { return captureScreen(); };
    setShakeHook([this](float seconds) { shake(seconds); });
}

RenderSystem::~RenderSystem() {
    if (!options_.headless) keepDecodedPictures(true);
    if (live == this) {
        live = nullptr;
        screenState().capture = nullptr;
        setShakeHook(nullptr);
    }
}

const TextureCache& RenderSystem::textures() const {
    return *backend_->textures;
}

RenderSystem* RenderSystem::current() {
    return live;
}

// Overlays and listeners draw their ids from the same counter, so an id is unique across both
// lists. It starts at 1, which leaves 0 free to mean no registration. Removing an id that is not
// in the list does nothing.
int RenderSystem::addOverlay(OverlayDrawer draw) {
    overlays_.emplace_back(nextId_, std::move(draw));
    return nextId_++;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

int RenderSystem::addEventListener(EventListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void RenderSystem::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// A new shake replaces the running one, even if it is shorter. The length is kept beside the end
// time so that shakeOffset can work out how much of it is left.
void RenderSystem::shake(float seconds) {
    ++shakes_;
    if (options_.headless || seconds <= 0) return;
    shakeLength_ = seconds;
    shakeUntil_ = Time::realtimeSinceStartup() + seconds;
}

Vec2 RenderSystem::shakeOffset() const {
    const double left = shakeUntil_ - Time::realtimeSinceStartup();
    if (left <= 0 || shakeLength_ <= 0) return {};
    // Halfway through a 0.5 second shake, left is 0.25 and the strength is 6 * 0.5 = 3 pixels.
    // With frames_ at 1 the phase is 2.4 and the offset rounds to (2, -3). Rounding keeps the
    // world on whole pixels.
    const float strength = kShakePixels * float(left / shakeLength_);
    const float phase = float(frames_) * 2.4f;
    return {std::round(std::sin(phase) * strength), std::round(std::cos(phase * 1.3f) * strength)};
}

void RenderSystem::takePlatformEvents() {
    if (options_.headless) return;
    Backend& b = *backend_;
    // The flag records what SDL was last told, so the call is made only when the wish changes, and
    // the backend's destructor knows whether to turn the screen saver back on.
    if (Screen::keepAwake() != b.screenSaverOff) {
        b.screenSaverOff = Screen::keepAwake();
        b.screenSaverOff ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleWindowEvent(e);
        mapPointer(e);
        // Because the loop walks a copy, a listener removed by an earlier one still receives the
        // current event, and one added now starts with the next event.
        const auto listeners = listeners_;  // a listener may remove itself
        for (const auto& [id, listener] : listeners) listener(e);
    }
}

void RenderSystem::handleWindowEvent(const SDL_Event& e) {
    // This part runs even with no engine. The picture itself is still in the target, so the window
    // only needs it copied again, not drawn again.
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                presentNeeded_ = true;
                if (backend_->presenter) backend_->presenter->showAllNext();
                break;
            default:
                break;
        }
    }
    Engine* engine = Engine::current();
    if (!engine) return;
    switch (e.type) {
        case SDL_QUIT:
            engine->requestQuit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            engine->sendPause(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            engine->sendPause(false);
            return;
        // The target may have lost its pixels, so the recorded last frame no longer describes what
        // it holds and comparing against it would leave parts undrawn.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redrawAll_ = true;
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine->sendFocus(true);
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine->sendFocus(false);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs each pause with one resume: restoring can bring both RESTORED
                    // and SHOWN, and a window's first SHOWN must not send a resume that no pause
                    // came before.
                    if (!minimized_) engine->sendPause(true);
                    minimized_ = true;
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimized_) engine->sendPause(false);
                    minimized_ = false;
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}

// Pointer positions arrive in window coordinates; listeners get them in screen pixels.
void RenderSystem::mapPointer(SDL_Event& e) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(backend_->window, &ww, &wh);
    const Vec2 screen{float(options_.width), float(options_.height)};
    const Letterbox box = fitLetterbox({float(ww), float(wh)}, screen);
    auto map = [&](Sint32& x, Sint32& y) {
        const Vec2 p = box.toScreen({float(x), float(y)});
        // Floor rather than a plain cast, which rounds towards zero: a position of -0.5, just
        // outside the picture, becomes -1 and not column 0.
        x = Sint32(std::floor(p.x));
        y = Sint32(std::floor(p.y));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            map(e.button.x, e.button.y);
            return;
        case SDL_MOUSEMOTION:
            map(e.motion.x, e.motion.y);
            // Relative motion is only scaled, since the letterbox's offset cancels out in a
            // difference. At a scale of 2, a motion of 5 window units becomes 2.5 and rounds to 3.
            e.motion.xrel = Sint32(std::lround(e.motion.xrel / box.scale));
            e.motion.yrel = Sint32(std::lround(e.motion.yrel / box.scale));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers stay fractions, of the screen now instead of the window.
            const Vec2 p = box.toScreen({e.tfinger.x * ww, e.tfinger.y * wh});
            e.tfinger.x = p.x / screen.x;
            e.tfinger.y = p.y / screen.y;
            // From a fraction of the window to window units, to screen pixels, to a fraction of
            // the screen: 0.1 of a 1200 wide window at scale 2 is 60 pixels, or about 0.133 of a
            // 450 wide screen.
            e.tfinger.dx = e.tfinger.dx * ww / box.scale / screen.x;
            e.tfinger.dy = e.tfinger.dy * wh / box.scale / screen.y;
            return;
        }
        default:
            return;
    }
}

// The result of drawFrame is not needed here: it raises presentNeeded_ when it draws, and an
// exposed or resized window raises it with nothing drawn.
void RenderSystem::render() {
    drawFrame();
    if (presentNeeded_) present();
}

// Records the whole frame, finds the areas that differ from lastFrame, and replays into those
// alone. The frame counter and the lists move on even when nothing changed; only the repaint count
// and presentNeeded_ depend on it.
bool RenderSystem::drawFrame() {
    Backend& b = *backend_;
    if (b.target) SDL_SetRenderTarget(b.renderer, b.target);

    // The frame is recorded, then only what differs from the picture already in the target is
    // drawn again.
    b.frame.clear();
    RecordingPainter recorder(*b.painter, b.frame, b.lastFrame);
    const Camera* camera = Camera::main();
    recorder.clear(camera ? camera->backgroundColor : Color::black());
    if (camera) drawWorld(recorder, *camera, b.look, shakeOffset());
    const auto overlays = overlays_;  // a drawer may remove itself
    for (const auto& [id, draw] : overlays) {
        draw(recorder);
        recorder.closeClips();
    }
    const Vec2 size{float(options_.width), float(options_.height)};
    const std::vector<PixelRect> areas = redrawAll_ ? std::vector<PixelRect>{{0, 0, size.x, size.y}}
                                                    : changedAreas(b.lastFrame, b.frame, size);
    b.textures->collect(!areas.empty());
    if (b.presenter) b.presenter->drawn(areas);
    for (const PixelRect& area : areas) {
        b.painter->resetClip(&area);
        for (DrawCommand& c : b.frame) {
            // Clip commands are replayed for every area, as they set the state that later commands
            // draw under. Unchanged commands touching the area are replayed too, in recorded
            // order, so that overlapping pictures stack as before.
            if (!c.isClip() && !overlaps(c.bounds, area)) continue;
            const long long before = b.painter->provisionalDraws();
            replay(c, *b.painter);
            // A command can be replayed once per area, so the flag is only ever raised here: a
            // later area without a provisional draw must not clear what an earlier one found.
            c.provisional = c.provisional || b.painter->provisionalDraws() != before;
        }
    }
    b.painter->resetClip();
    // Has to come before the swap, because it walks frame, which holds the previous list
    // afterwards.
    if (!areas.empty() && b.textures->software()) notePicturesStillShown();
    // The new list becomes the one to compare with next time, and the old one's storage is reused
    // once it is cleared.
    std::swap(b.lastFrame, b.frame);
    redrawAll_ = false;
    b.text->endFrame();
    ++frames_;
    if (areas.empty()) return false;
    ++repaints_;
    presentNeeded_ = true;
    return true;
}

// Pictures that stay on screen outside the parts drawn again keep their scaled copies.
void RenderSystem::notePicturesStillShown() {
    Backend& b = *backend_;
    b.painter->setNotingOnly(true);
    for (const DrawCommand& c : b.frame)
        if (!c.isClip() && c.kind != DrawCommand::Kind::TextInRect &&
            c.kind != DrawCommand::Kind::TextAt)
            replay(c, *b.painter);
    b.painter->setNotingOnly(false);
}

void RenderSystem::present() {
    Backend& b = *backend_;
    // Headless there is no presenter: presentNeeded_ stays set and the count of presents stays 0.
    if (!b.presenter) return;
    b.presenter->show();
    presentNeeded_ = false;
    ++presents_;
}

Image RenderSystem::captureScreen() const {
    if (frames_ == 0) return {};
    const Backend& b = *backend_;
    Image image{options_.width, options_.height, 3, {}};
    image.bytes.resize(std::size_t(image.width) * image.height * 3);
    // In a window the picture lives in the target texture, so that has to be bound for the read;
    // the window is bound again afterwards. Headless, the renderer already draws into the surface.
    // At 450 by 800 the read fills 800 rows of 1350 bytes.
    if (b.target) SDL_SetRenderTarget(b.renderer, b.target);
    const int read = SDL_RenderReadPixels(b.renderer, nullptr, SDL_PIXELFORMAT_RGB24,
                                          image.bytes.data(), image.width * 3);
    if (b.target) SDL_SetRenderTarget(b.renderer, nullptr);
    if (read != 0) {
        Log::warning(std::string("screen could not be read: ") + SDL_GetError());
        return {};
    }
    return image;
}

Image RenderSystem::captureWindow() const {
    const Backend& b = *backend_;
    if (!b.window) return {};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(b.renderer, &ow, &oh);
    Image image{ow, oh, 3, std::vector<std::uint8_t>(std::size_t(ow) * oh * 3)};
    SDL_SetRenderTarget(b.renderer, nullptr);
    if (SDL_RenderReadPixels(b.renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.bytes.data(),
                             ow * 3) != 0)
        return {};
    return image;
}

double RenderSystem::pixelsLastShown() const {
    return backend_->presenter ? backend_->presenter->copiedPixels() : 0;
}

bool RenderSystem::saveScreenshot(const std::string& path) const {
    // An empty result covers several cases at once: no frame drawn yet, a screen that could not be
    // read, and an encoding that failed.
    const std::vector<std::uint8_t> png = encodePng(captureScreen());
    if (png.empty()) {
        Log::warning("no screenshot to write to " + path);
        return false;
    }
    return File::writeAllBytes(path, png);
}

}  // namespace ts
