#pragma once
// A headless engine with input and UI, a 540 x 960 screen (half the reference canvas, so one
// canvas unit is half a pixel) and helpers that build controls and press the pointer.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"

namespace ts {

class UiFixture : public ::testing::Test {
  protected:
    Engine engine;
    InputSystem input;
    UiSystem ui{&input};
    InputInjector inject{input};
    GameObject& canvas;

    UiFixture() : canvas(GameObject::create("Canvas")) {
        input.setScreenSize({540, 960});
        ui.setScreenSize({540, 960});
        engine.addSystem(input);
        engine.addSystem(ui);
        canvas.addComponent<Canvas>();
    }
    ~UiFixture() override {
        engine.removeSystem(ui);
        engine.removeSystem(input);
    }

    /// An object under `parent` (the canvas by default) with a box of `size` canvas units
    /// centred at `center` (canvas units from the canvas's top-left corner).
    GameObject& box(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = GameObject::create(name, parent ? parent : &canvas);
        o.addComponent<RectTransform>().place({0, 0}, size,
                                              {center.x - size.x / 2, center.y - size.y / 2});
        return o;
    }
    /// A button with an image face.
    Button& button(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = box(name, center, size, parent);
        o.addComponent<UiImage>();
        return o.addComponent<Button>();
    }
    /// A canvas point in screen pixels.
    static Vec2 px(Vec2 canvasPoint) { return canvasPoint * 0.5f; }

    /// Press and release at a canvas point, a frame each.
    void tap(Vec2 canvasPoint) {
        inject.pointerDown(px(canvasPoint));
        engine.step();
        inject.pointerUp(px(canvasPoint));
        engine.step();
    }
};

}  // namespace ts
