#pragma once
// A headless engine with physics, input, UI and drawing (450 x 800, the canvas's shape), an
// in-memory store with sound on and vibration off, running one of the real match scenes.

#include <gtest/gtest.h>

#include "assets/scenes/vs_computer_scene.h"
#include "assets/scenes/vs_player_scene.h"
#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace ts::test {

class BuiltSceneTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 450, kHeight = 800;

    BuiltSceneTest() {
        installStore(nullptr);
        Prefs::setString("SFX", "ON");
        Prefs::setString("vibrate", "OFF");
        Prefs::setString("PlayerName", "Ada");
        Prefs::setString("Player2Name", "Bob");
        input.setScreenSize({kWidth, kHeight});
        ui.setScreenSize({kWidth, kHeight});
        engine.addSystem(physics);
        engine.addSystem(input);
        engine.addSystem(ui);
        engine.addSystem(render);
        overlay = render.addOverlay([this](Painter& p) { ui.draw(p); });
    }
    ~BuiltSceneTest() override {
        engine.clearWorld();
        render.removeOverlay(overlay);
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&render, &ui, &input, &physics})
            engine.removeSystem(*s);
        installStore(nullptr);
    }

    /// Loads `scene` ("VsPlayer" or "VsComputer") and runs its first frame. Both are registered
    /// again, since other tests register stand-ins under the same names.
    void loadMatch(const char* scene = "VsPlayer") {
        registerVsComputerScene(2);
        registerVsPlayerScene(3);
        ASSERT_TRUE(SceneManager::loadScene(scene));
        engine.step();
    }
    /// The screen point over a world point on the board plane.
    static Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }

    Engine engine;
    PhysicsSystem physics;
    InputSystem input;
    UiSystem ui{&input};
    static RenderOptions headlessScreen() {
        RenderOptions o;
        o.width = kWidth;
        o.height = kHeight;
        return o;
    }
    RenderSystem render{headlessScreen()};
    InputInjector inject{input};
    int overlay = 0;
};

}  // namespace ts::test
