/*
 * Connects the UI to input, time and rendering. Before drawing, typed text goes to the focused
 * field and animators advance; drawing happens in an overlay callback that lays out the canvases
 * and keeps the nodes for later queries. The input and render systems hold links back to this
 * object, so its destructor has to undo both.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_drawing.h"
#include "engine/ui/ui_registry.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/time.h"

namespace ts {

UiSystem::UiSystem(InputSystem* input) : input_(input) {
    if (input_) input_->setUiLayer(&pointer_);
}

UiSystem::~UiSystem() {
    // The stored pointer is used only while it is still the current render system, as the renderer
    // may have gone first. The overlay callback captures `this` and must not outlive it.
    if (renderer_ && RenderSystem::current() == renderer_) renderer_->removeOverlay(overlayId_);
    if (input_) input_->setUiLayer(nullptr);
}

void UiSystem::drawOn(RenderSystem& renderer) {
    if (renderer_ && RenderSystem::current() == renderer_) renderer_->removeOverlay(overlayId_);
    renderer_ = &renderer;
    overlayId_ = renderer.addOverlay([this](Painter& p) { draw(p); });
}

void UiSystem::setScreenSize(Vec2 pixels) {
    UiLayout::setScreenSize(pixels);
    // From here on pollEvents() leaves the size alone.
    screenFixed_ = true;
}

void UiSystem::pollEvents() {
    if (!screenFixed_) UiLayout::setScreenSize({float(Screen::width()), float(Screen::height())});
}

void UiSystem::pointerEvents() {
    const std::string& typed = Input::inputString();
    if (InputField* field = InputField::focused();
        field && field->isInteractable() && !typed.empty())
        field->typeInput(typed);
    const float dt = Time::deltaTime();
    for (Animator* a : UiRegistry::animators())
        if (a->gameObject().activeInHierarchy()) a->advance(dt);
}

void UiSystem::draw(Painter& painter) {
    const double now = Time::unscaledTime();
    // The order matters: closing panels are updated from the fresh nodes, then drawn after the
    // live UI and so on top of it.
    nodes_ = UiLayout::layoutAll();
    closing_.update(nodes_, now);
    // Half a second on, half a second off.
    const bool caretOn = std::fmod(now, 1.0) < 0.5;
    drawUi(painter, nodes_, caretOn);
    closing_.draw(painter, now);
    warmer_.step(painter);
}

// Reflects the last draw, as `nodes_` is replaced only there.
bool UiSystem::transitionsRunning() const {
    return closing_.any() ||
           std::any_of(nodes_.begin(), nodes_.end(), [](const UiNode& n) { return n.fade < 1; });
}

}  // namespace ts
