#pragma once
// The engine as the headless game runs it, for fixtures that build the shipped scenes: physics,
// input, the UI and drawing on a 450 x 800 software screen, a silent sound device. `extra`
// systems (the ad network, say) run after the UI and before drawing, as in the game.

#include <initializer_list>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/ui_system.h"

namespace ts::test {

struct HeadlessRig {
    static constexpr int kWidth = 450, kHeight = 800;

    explicit HeadlessRig(std::initializer_list<EngineSystem*> extraSystems = {})
        : extra(extraSystems) {
        input.setScreenSize({kWidth, kHeight});
        ui.setScreenSize({kWidth, kHeight});
        engine.addSystem(physics);
        engine.addSystem(input);
        engine.addSystem(ui);
        for (EngineSystem* s : extra) engine.addSystem(*s);
        engine.addSystem(render);
        overlay = render.addOverlay([this](Painter& p) { ui.draw(p); });
    }
    ~HeadlessRig() {
        engine.clearWorld();
        render.removeOverlay(overlay);
        engine.removeSystem(render);
        for (auto it = extra.rbegin(); it != extra.rend(); ++it) engine.removeSystem(**it);
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui, &input, &physics})
            engine.removeSystem(*s);
    }
    HeadlessRig(const HeadlessRig&) = delete;
    HeadlessRig& operator=(const HeadlessRig&) = delete;

    static RenderOptions headlessScreen() {
        RenderOptions o;
        o.width = kWidth;
        o.height = kHeight;
        return o;
    }

    Engine engine;
    PhysicsSystem physics;
    InputSystem input;
    UiSystem ui{&input};
    SoundSystem sound{SoundOptions{.openDevice = false}};
    RenderSystem render{headlessScreen()};
    InputInjector inject{input};
    int overlay = 0;

  private:
    std::vector<EngineSystem*> extra;
};

}  // namespace ts::test
