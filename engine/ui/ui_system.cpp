#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/ui_drawing.h"
#include "engine/ui/ui_registry.h"
#include "platform/input.h"
#include "platform/time.h"

namespace ts {

UiSystem::UiSystem(InputSystem* input) : input_(input) {
    if (input_) input_->setUiLayer(&pointer_);
}

UiSystem::~UiSystem() {
    if (input_) input_->setUiLayer(nullptr);
}

void UiSystem::pointerEvents() {
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    if (InputField* field = InputField::focused(); field && field->isInteractable())
        field->typeInput(typed);
}

void UiSystem::render() {
    const float dt = Time::deltaTime();
    for (Animator* a : UiRegistry::animators())
        if (a->gameObject().activeInHierarchy()) a->advance(dt);
    nodes_ = UiLayout::layoutAll();
}

void UiSystem::draw(Painter& painter) const {
    // Half a second on, half a second off.
    const bool caretOn = std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    drawUi(painter, nodes_, caretOn);
}

}  // namespace ts
