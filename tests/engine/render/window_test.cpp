// The windowed path, on SDL's dummy video driver: the same picture as headless, the event pump
// and its window notices, keeping the screen awake, a still picture left as it is, and no
// decoded copy of the pictures kept beside their textures.

#include <SDL2/SDL.h>  // the tests are not given SDL's include folder

#include <functional>

#include "engine/render/image_io.h"
#include "platform/behaviour.h"
#include "platform/resources.h"
#include "render_test_fixture.h"

namespace ts {
namespace {

// Each notice is stored as a word in the order it comes, so a test can compare the whole sequence
// in one check and catch a missing, extra or swapped one.
struct FocusRecorder : Behaviour {
    std::vector<std::string> notices;
    void onApplicationFocus(bool focused) override {
        notices.push_back(focused ? "focus" : "blur");
    }
    void onApplicationPause(bool paused) override {
        notices.push_back(paused ? "pause" : "resume");
    }
};

struct UpdateCounter : Behaviour {
    int updates = 0;
    void update() override { ++updates; }
};

RenderOptions windowed() {
    RenderOptions o;
    o.headless = false;
    o.width = 180;
    o.height = 320;
    return o;
}

// The fixture owns the render system and lends it to the engine by reference, so it is taken out
// of the engine before it is destroyed. A test that destroys it early leaves the pointer null, and
// TearDown then does not remove it again.
class WindowTest : public ::testing::Test {
  protected:
    Engine engine;
    std::unique_ptr<RenderSystem> render;

    void SetUp() override {
        // The check comes before the render system is built. A skip leaves `render` null, and
        // TearDown still runs after it, which is why TearDown tests the pointer.
        const char* driver = SDL_getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) != "dummy")
            GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
        render = std::make_unique<RenderSystem>(windowed());
        engine.addSystem(*render);
        Camera& camera = GameObject::create("Camera").addComponent<Camera>();
        camera.transform().setPosition({0, 0, -10});
        camera.orthographicSize = 1;
    }
    void TearDown() override {
        if (render) engine.removeSystem(*render);
        // The setting is static and would outlast the test, so it is cleared even when an
        // assertion ended the test early.
        Screen::setKeepAwake(false);
    }

    // SDL copies the event into its queue, so a local one may go out of scope before the next step
    // reads it. A failed ASSERT leaves only this helper, not the calling test. Static, so that a
    // lambda without captures can call it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
};

TEST_F(WindowTest, DrawsTheSamePictureAsHeadless) {
    auto& r = GameObject::create("s").addComponent<SpriteRenderer>();
    r.sprite = solidSprite(4, 4);
    r.color = {1, 0, 0, 1};
    r.size = {0.5f, 0.25f};
    r.transform().setEulerAngles({0, 0, 30});
    engine.step();
    const Image inWindow = render->captureScreen();
    engine.removeSystem(*render);
    render.reset();  // one render system at a time
    RenderOptions headless = windowed();
    headless.headless = true;
    RenderSystem offscreen(headless);
    offscreen.drawFrame();
    const Image offscreenShot = offscreen.captureScreen();
    ASSERT_EQ(inWindow.width, 180);
    ASSERT_EQ(inWindow.height, 320);
    // The middle of the 180 x 320 picture must be red. Without this, two blank captures would pass
    // the comparison below.
    EXPECT_EQ(pixelAt(inWindow, 90, 160), (Rgb{255, 0, 0}));
    EXPECT_EQ(inWindow.bytes, offscreenShot.bytes);
}

TEST_F(WindowTest, EventsReachListenersAndWindowNoticesReachBehaviours) {
    auto& recorder = GameObject::create("r").addComponent<FocusRecorder>();
    engine.step();  // started
    std::vector<Uint32> seen;
    Sint32 clickX = -1, clickY = -1;
    render->addEventListener([&](const SDL_Event& e) {
        seen.push_back(e.type);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            clickX = e.button.x;
            clickY = e.button.y;
        }
    });
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 40;
    click.button.y = 70;
    push(click);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    // All four are queued before one step, so the pump must drain them together and in order:
    // focus lost gives blur, minimized pause, restored resume, and focus gained focus.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        window.window.event = what;
        push(window);
    }
    engine.step();
    EXPECT_EQ(clickX, 40);  // the window is the screen's size: no letterbox bars
    EXPECT_EQ(clickY, 70);
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_WINDOWEVENT)), seen.end());
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(engine.quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(WindowTest, AStillFrameIsNeitherDrawnNorShownAndTheNextChangeIs) {
    auto& counter = GameObject::create("c").addComponent<UpdateCounter>();
    auto& r = GameObject::create("s").addComponent<SpriteRenderer>();
    r.sprite = solidSprite(4, 4);
    r.color = {1, 0, 0, 1};
    r.size = {0.5f, 0.25f};
    auto exposed = [] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        push(e);
    };
    auto turnBlue = [&] { r.color = {0, 0, 1, 1}; };
    // The shift of 0.5 is the picture's own width, so it no longer overlaps its old place and the
    // centre pixel is uncovered.
    auto moveAside = [&] { r.transform().setPosition({0.5f, 0, 0}); };
    auto drawBack = [&] {
        r.transform().setPosition({0, 0, 0});
        render->drawFrame();
    };
    // A picture first drawn at a size or tint is drawn again the frame after, from its copy
    // scaled to that size.
    struct Run {
        // `act` runs once before the `frames` steps; `drawn` and `shown` are how much the two
        // counters must grow during those steps. The rows run in order on one scene, so each
        // starts from what the one before left.
        const char* what;
        std::function<void()> act;
        int frames, drawn, shown;
        Rgb centre;
    } runs[] = {
        {"the first frame and its scaled pictures", [] {}, 2, 2, 2, {255, 0, 0}},
        {"nothing moves", [] {}, 30, 0, 0, {255, 0, 0}},
        {"the picture turns blue", turnBlue, 2, 2, 2, {0, 0, 255}},
        {"nothing moves again", [] {}, 30, 0, 0, {0, 0, 255}},
        {"the window is uncovered", exposed, 1, 0, 1, {0, 0, 255}},
        {"it moves after all that stillness", moveAside, 1, 1, 1, {38, 30, 24}},
        {"drawn outside the loop, shown by the next frame", drawBack, 1, 0, 1, {0, 0, 255}},
    };
    // Adds up over all rows, 2 + 30 + 2 + 30 + 1 + 1 + 1 = 67 steps by the end. The drawFrame in
    // drawBack is no step, so it must not raise the update count.
    int frames = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        run.act();
        // Read after `act`, so the repaint that drawBack makes itself is not counted: its row
        // expects 0 drawn and 1 shown in the step that follows.
        const long long drawn = render->repaintCount(), shown = render->presentCount();
        for (int i = 0; i < run.frames; ++i) engine.step();
        frames += run.frames;
        EXPECT_EQ(render->repaintCount() - drawn, run.drawn);
        EXPECT_EQ(render->presentCount() - shown, run.shown);
        EXPECT_EQ(pixelAt(render->captureScreen(), 90, 160), run.centre);
        EXPECT_EQ(counter.updates, frames);  // the game runs on, drawn or not
    }
}

TEST_F(WindowTest, AWindowKeepsNoDecodedCopyOfItsPictures) {
    const auto file = Resources::directory() / "Pictures" / "Disc.png";
    // Loading must succeed first, since a failed load would leave no copy either and the next
    // check would pass for the wrong reason.
    ASSERT_FALSE(loadPngFile(file).empty());
    EXPECT_FALSE(decodedPictureKept(file));
    engine.removeSystem(*render);
    render.reset();
    ASSERT_FALSE(loadPngFile(file).empty());
    EXPECT_TRUE(decodedPictureKept(file));  // without a window, scene after scene reuses it
}

TEST_F(WindowTest, AWindowThatKeepsItsPictureIsSentOnlyThePartsDrawnAgain) {
    auto& still = GameObject::create("still").addComponent<SpriteRenderer>();
    still.sprite = solidSprite(4, 4, {0, 200, 0});
    still.size = {0.5f, 0.5f};
    still.transform().setPosition({-0.25f, 0.6f, 0});
    auto& mover = GameObject::create("mover").addComponent<SpriteRenderer>();
    mover.sprite = solidSprite(4, 4);
    mover.color = {1, 0, 0, 1};
    mover.size = {0.1f, 0.1f};
    const double whole = 180.0 * 320;
    engine.step();
    EXPECT_EQ(render->pixelsLastShown(), whole);  // the first showing: everything
    engine.step();                                // the pictures again, from their copies
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // The offset changes on every pass, from 0 up to 0.12 and back to 0 at i = 7, so each step
        // has something to draw.
        mover.transform().setPosition({0.02f * float(i % 7), -0.5f, 0});
        engine.step();
        // What the window shows is the picture drawn, part by part.
        EXPECT_EQ(render->captureWindow().bytes, render->captureScreen().bytes);
        EXPECT_LT(render->pixelsLastShown(), whole / 10);
    }
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);
    engine.step();
    EXPECT_EQ(render->pixelsLastShown(), whole);  // uncovered: all of it again
    EXPECT_EQ(render->captureWindow().bytes, render->captureScreen().bytes);
}

TEST_F(WindowTest, KeepingTheScreenAwakeTurnsTheScreenSaverOff) {
    Screen::setKeepAwake(true);
    // The setting is read back from SDL only after a step, by which time it must have been passed
    // on.
    engine.step();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::setKeepAwake(false);
    engine.step();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace ts
