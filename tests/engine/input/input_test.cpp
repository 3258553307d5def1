// Pointer and key sampling per frame, the SDL sources, and pointer hooks on the world's objects.

#include "platform/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_network_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "platform/ads.h"
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/time.h"

namespace ts {
namespace {

// Feeds pointer, key, text and finger events to an InputSystem and checks what the game sees after
// each engine step. Events come from InputInjector or as SDL events and take effect when the
// engine steps; the tests then read the static Input calls, or the hooks PointerRecorder collects
// from the object a world picker chose. The ad tests add an ad system and check that a full-screen
// ad keeps input from the game while the input system's own state still follows the finger.
class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    InputSystem input;
    InputInjector inject{input};

    InputTest() {
        // Finger positions and the ad's close control are fractions of the screen; the tests scale
        // them by this size.
        input.setScreenSize({540, 960});
        engine.addSystem(input);
    }
    // The system is a member declared after engine and so is destroyed before it; removing it here
    // keeps the engine from holding a system that is gone.
    ~InputTest() override { engine.removeSystem(input); }

    struct Sample {
        bool pressed, held, released;
        bool operator==(const Sample&) const = default;
    };
    // Reads what the game is told, which differs from input.state() while an ad is up.
    static Sample pointer() {
        return {Input::pointerPressed(), Input::pointerHeld(), Input::pointerReleased()};
    }
    void sdl(SDL_Event e) { input.handleSdlEvent(e); }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        // Zeroed first, so repeat is 0 and the event counts as a new press unless a test sets it.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
};

TEST_F(InputTest, PointerEdgesLastOneFrameAndAQuickTapSpansTwo) {
    inject.pointerDown({10, 20});
    engine.step();
    EXPECT_EQ(pointer(), (Sample{true, true, false}));
    EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
    engine.step();
    EXPECT_EQ(pointer(), (Sample{false, true, false}));
    inject.pointerUp({30, 40});
    engine.step();
    EXPECT_EQ(pointer(), (Sample{false, false, true}));
    engine.step();
    EXPECT_EQ(pointer(), (Sample{false, false, false}));

    // Down and up before one frame: the press is seen, then the release, never neither.
    inject.pointerDown({5, 5});
    // What follows a press waits for the next frame: the first step gives pressed and held, the
    // second only released, with the position of the release.
    inject.pointerUp({6, 6});
    engine.step();
    EXPECT_EQ(pointer(), (Sample{true, true, false}));
    engine.step();
    EXPECT_EQ(pointer(), (Sample{false, false, true}));
    EXPECT_EQ(Input::pointerPosition(), (Vec2{6, 6}));

    // Down and a move before one frame: the press is judged where it went down, the move is the
    // next frame's (a quick flick presses on what it touched first).
    inject.pointerDown({7, 7});
    inject.pointerMove({90, 90});
    engine.step();
    EXPECT_EQ(pointer(), (Sample{true, true, false}));
    EXPECT_EQ(Input::pointerPosition(), (Vec2{7, 7}));
    engine.step();
    EXPECT_EQ(pointer(), (Sample{false, true, false}));
    EXPECT_EQ(Input::pointerPosition(), (Vec2{90, 90}));
}

TEST_F(InputTest, BackKeyIsPressedOnceAndHeldUntilReleased) {
    sdl(key(SDL_KEYDOWN, SDLK_ESCAPE));
    engine.step();
    EXPECT_TRUE(Input::getKeyDown("back"));
    EXPECT_TRUE(Input::getKey("back"));
    // SDL goes on sending key-down events while a key is held and marks them in this field.
    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;
    sdl(repeat);
    engine.step();
    EXPECT_FALSE(Input::getKeyDown("back")) << "auto-repeat is no new press";
    EXPECT_TRUE(Input::getKey("back"));
    sdl(key(SDL_KEYUP, SDLK_ESCAPE));
    engine.step();
    EXPECT_FALSE(Input::getKey("back"));
    EXPECT_TRUE(Input::getKeyUp("back"));

    sdl(key(SDL_KEYDOWN, SDLK_AC_BACK));  // the phone's back button is the same key
    sdl(key(SDL_KEYDOWN, SDLK_e));
    engine.step();
    EXPECT_TRUE(Input::getKeyDown("back"));
    // Key names match in either case, and both keys that went down before this step are seen in
    // it.
    EXPECT_TRUE(Input::getKeyDown("E"));
    EXPECT_TRUE(Input::getKey("e"));
    EXPECT_FALSE(Input::getKey("q"));
}

TEST_F(InputTest, TypedTextIsSeenForOneFrame) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "hé");
    sdl(text);
    // Backspace comes as a key, not as text, yet it joins the typed string as "\b" in the order it
    // arrived.
    inject.key("backspace", true);
    engine.step();
    EXPECT_EQ(Input::inputString(), "hé\b");
    engine.step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, MouseAndFirstFingerDriveThePointer) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    sdl(down);
    SDL_Event synthetic = down;  // what SDL makes of a touch: ignored, the finger counts
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.type = SDL_MOUSEBUTTONUP;
    sdl(synthetic);
    // Two frames, because a release that arrived with the press would show only in the second;
    // held after both means the synthetic one was dropped.
    engine.runFrames(2);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    sdl(up);
    engine.step();
    EXPECT_FALSE(Input::pointerHeld());

    // SDL gives finger positions as fractions of the window, from 0 to 1.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    sdl(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    sdl(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
    sdl(finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    engine.step();
    EXPECT_TRUE(Input::pointerPressed());
    // 0.5 of 540 is 270 and 0.25 of 960 is 240, the place of finger 7 and not of finger 8.
    EXPECT_EQ(Input::pointerPosition(), (Vec2{270, 240}));
    // Lifting the second finger must not release a pointer that the first still holds down.
    sdl(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    engine.step();
    EXPECT_TRUE(Input::pointerHeld());
    sdl(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    engine.step();
    EXPECT_TRUE(Input::pointerReleased());
}

// Keeps the calls in order, so a test can compare the whole sequence and not just whether a hook
// ran.
struct PointerRecorder : Behaviour {
    std::vector<std::string> calls;
    void onPointerDown() override { calls.push_back("down"); }
    void onPointerDrag() override { calls.push_back("drag"); }
    void onPointerUp() override { calls.push_back("up"); }
};

TEST_F(InputTest, ColliderPressedGetsDragEveryHeldFrameAndUpWherever) {
    GameObject& holder = GameObject::create("holder");
    auto& rec = holder.addComponent<PointerRecorder>();
    GameObject& other = GameObject::create("other");
    auto& bystander = other.addComponent<PointerRecorder>();
    // Stands in for the scene: holder lies under every point with x below 100, and nothing lies
    // elsewhere.
    input.setWorldPicker([&](Vec2 p) { return p.x < 100 ? &holder : nullptr; });

    inject.pointerDown({50, 50});
    engine.step();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"down"});
    inject.pointerMove({400, 900});  // leaving the collider does not stop the drag
    // Each of the three held frames gives one drag; the frame of the press gave only the down, and
    // the frame of the release will give only the up.
    engine.runFrames(3);
    inject.pointerUp({400, 900});
    engine.runFrames(2);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
    EXPECT_TRUE(bystander.calls.empty());

    rec.calls.clear();
    inject.pointerDown({300, 50});  // nothing under the pointer
    engine.step();
    // The target is settled at the press. This point lies over holder, but the press at x 300
    // found nothing, so neither a drag nor an up follows.
    inject.pointerMove({50, 50});
    engine.step();
    inject.pointerUp({50, 50});
    engine.step();
    EXPECT_TRUE(rec.calls.empty()) << "a press that began elsewhere does not become a drag";
}

TEST_F(InputTest, CameraRayFindsTheColliderUnderThePointerTriggersIncluded) {
    PhysicsSystem physics;
    engine.addSystem(physics);
    // Replaces the made-up pickers of the other tests with the real one, which looks through the
    // camera.
    input.setWorldPicker(&WorldPointerLayer::pickWithCamera);
    Camera& camera = GameObject::create("Camera").addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    camera.orthographicSize = 1;
    Physics::setQueriesHitTriggers(false);  // the pointer's ray counts triggers regardless

    GameObject& area = GameObject::create("touch area");
    area.transform().setPosition({0.5f, 0, 0});
    area.addComponent<BoxCollider>(Vec3{0.4f, 0.4f, 0.1f}).setIsTrigger(true);
    auto& rec = area.addComponent<PointerRecorder>();
    engine.step();

    const Vec3 onIt = camera.worldToScreen({0.5f, 0, 0});
    const Vec3 beside = camera.worldToScreen({-0.5f, 0, 0});
    // The miss comes first, so the single down and up below belong to the second point. Each
    // release comes one frame after its press, which leaves no held frame for a drag.
    for (Vec3 p : {beside, onIt}) {
        inject.pointerDown({p.x, p.y});
        engine.step();
        inject.pointerUp({p.x, p.y});
        engine.step();
    }
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(Physics::queriesHitTriggers()) << "the setting is left as it was";

    area.getComponent<BoxCollider>()->setEnabled(false);  // a switched-off touch area
    engine.step();
    inject.pointerDown({onIt.x, onIt.y});
    engine.step();
    // Still the two calls from before: the press on the disabled collider added none.
    EXPECT_EQ(rec.calls.size(), 2u);
    inject.pointerUp({onIt.x, onIt.y});
    engine.step();
    Physics::setQueriesHitTriggers(true);
    // physics is local to this test, so it leaves the engine before it goes out of scope.
    engine.removeSystem(physics);
}

TEST_F(InputTest, DestroyedTargetEndsTheDragQuietly) {
    GameObject& holder = GameObject::create("holder");
    auto& rec = holder.addComponent<PointerRecorder>();
    input.setWorldPicker([&](Vec2) { return &holder; });
    inject.pointerDown({50, 50});
    engine.step();
    EXPECT_EQ(rec.calls.size(), 1u);
    // rec lives inside holder and must not be read from here on, so the last check looks at the
    // input state instead.
    destroy(&holder);
    engine.runFrames(2);
    inject.pointerUp({50, 50});
    engine.step();  // must not touch the destroyed object
    // The release still counts for the pointer although no object is left to hear it.
    EXPECT_FALSE(input.state().pointerHeld());
}

TEST_F(InputTest, AFullScreenAdKeepsPointerAndKeysFromTheGame) {
    AdNetworkSystem ads;
    engine.addSystem(ads);
    AdNetwork& net = AdNetwork::instance();
    // An ad that is always filled, loads in no time and can be closed at once lets the test go on
    // after single steps.
    net.settings().setFill(AdFormat::Interstitial, true);
    net.settings().setLoadSeconds(AdFormat::Interstitial, 0);
    net.settings().setCloseAfterSeconds(AdFormat::Interstitial, 0);
    GameObject& holder = GameObject::create("holder");
    auto& rec = holder.addComponent<PointerRecorder>();
    input.setWorldPicker([&](Vec2) { return &holder; });

    InterstitialAd ad("unit");
    ad.load();
    engine.step();
    ad.show();
    engine.step();
    ASSERT_TRUE(net.fullScreenAdShowing());

    inject.pointerDown({50, 50});
    inject.key("back", true);
    engine.step();
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_FALSE(Input::getKey("back"));
    EXPECT_TRUE(input.state().pointerHeld()) << "the ad itself still sees the finger";
    inject.pointerUp({50, 50});
    engine.step();
    EXPECT_TRUE(rec.calls.empty());

    // A press on the close control closes the ad; the game gets its input back.
    const AdOverlayState overlay = net.overlay();
    ASSERT_TRUE(overlay.closeEnabled);
    // The centre of the close control, turned from fractions of the screen into pixels.
    const Vec2 close{(overlay.closeControl.x + overlay.closeControl.w / 2) * 540,
                     (overlay.closeControl.y + overlay.closeControl.h / 2) * 960};
    inject.pointerDown(close);
    engine.step();
    // The ad closes on the press itself, before the pointer is released.
    EXPECT_FALSE(net.fullScreenAdShowing());
    EXPECT_TRUE(rec.calls.empty()) << "the closing press is the ad's";
    inject.pointerUp(close);
    engine.step();
    // The key went down while the ad was up and was never released, so the game finds it held once
    // the ad is gone.
    EXPECT_TRUE(Input::getKey("back"));
    inject.pointerDown({50, 50});
    engine.step();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"down"});
    engine.removeSystem(ads);
}

TEST_F(InputTest, EveryPressCountsAsATouchWhateverTakesIt) {
    AdNetworkSystem ads;
    engine.addSystem(ads);
    AdNetwork& net = AdNetwork::instance();
    net.settings().setFill(AdFormat::Interstitial, true);
    net.settings().setLoadSeconds(AdFormat::Interstitial, 0);
    net.settings().setCloseAfterSeconds(AdFormat::Interstitial, 0);
    // The rows differ in what takes the press: the game, the ad without closing, or the ad's close
    // control.
    struct Case {
        const char* what;
        bool adUp;
        bool onClose;
    } cases[] = {
        {"the game, no ad", false, false},
        {"the ad's backdrop", true, false},
        {"the ad's close control", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InterstitialAd ad("unit");
        if (c.adUp) {
            ad.load();
            engine.step();
            ad.show();
        }
        // At 60 frames a second this is half a second, enough to put the last touch more than the
        // 0.4 seconds checked below in the past.
        engine.runFrames(30);
        ASSERT_EQ(net.fullScreenAdShowing(), c.adUp);
        const ScreenRect r = net.overlay().closeControl;
        // The control's rectangle is used only in the row that presses it; the others press at
        // (50, 50).
        const Vec2 at =
            c.onClose ? Vec2{(r.x + r.w / 2) * 540, (r.y + r.h / 2) * 960} : Vec2{50, 50};
        EXPECT_LT(Input::lastTouchTime(), Time::realtimeSinceStartup() - 0.4);
        inject.pointerDown(at);
        engine.step();
        // The touch carries the time of the frame that sampled it, so the two are equal and not
        // just close.
        EXPECT_EQ(Input::lastTouchTime(), Time::realtimeSinceStartup());
        EXPECT_EQ(Input::pointerHeld(), !c.adUp) << "an ad keeps the press from the game";
        // A press on the backdrop leaves the ad up, and one on the close control takes it down in
        // the same frame.
        EXPECT_EQ(net.fullScreenAdShowing(), c.adUp && !c.onClose);
        inject.pointerUp(at);
        engine.step();
        // Takes down the ad that the backdrop case leaves showing, so the next case starts without
        // one.
        net.closeAd();
    }
    engine.removeSystem(ads);
}

}  // namespace
}  // namespace ts
