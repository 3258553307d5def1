/*
 * Reads and operates UI controls by looking up the wanted component on the given object. Reads
 * give an empty optional when the component is absent. Actions first ask one shared check whether
 * the control exists and can be operated, pass its reason on if not, and otherwise go through the
 * control's own methods, so its listeners and limits apply. A click also lays the UI out and
 * hit-tests the button's centre.
 */
#include "engine/ui/control_access.h"

#include "engine/input/ad_pointer_layer.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_pointer.h"

namespace ts {
namespace {

// Why a control cannot be operated now, or "".
std::string refusal(const GameObject& o, const Selectable* control, const char* kind) {
    // The null test comes first because the later checks use the control. Callers rely on it too:
    // once the answer is empty, their pointer is not null.
    if (!control) return o.path() + " has no " + kind;
    if (!o.activeInHierarchy()) return o.path() + " is inactive";
    if (!control->isInteractable()) return o.path() + " is not interactable";
    return {};
}

}  // namespace

std::optional<std::string> ControlAccess::text(const GameObject& o) {
    if (auto* f = o.getComponent<InputField>()) return f->text();
    if (auto* t = o.getComponent<Text>()) return t->text;
    return std::nullopt;
}

std::optional<bool> ControlAccess::interactable(const GameObject& o) {
    // This is the control's own flag. It can be true while an action is refused, since
    // isInteractable also needs the component enabled and the object active.
    if (auto* s = o.getComponent<Selectable>()) return s->interactable;
    return std::nullopt;
}

std::optional<float> ControlAccess::fill(const GameObject& o) {
    if (auto* i = o.getComponent<UiImage>()) return i->fillAmount;
    return std::nullopt;
}

std::optional<float> ControlAccess::sliderValue(const GameObject& o) {
    if (auto* s = o.getComponent<Slider>()) return s->value();
    return std::nullopt;
}

std::optional<std::string> ControlAccess::sprite(const GameObject& o) {
    if (auto* i = o.getComponent<UiImage>()) return i->spriteName();
    return std::nullopt;
}

std::optional<Color> ControlAccess::color(const GameObject& o) {
    if (auto* g = o.getComponent<Graphic>()) return g->color;
    return std::nullopt;
}

std::string ControlAccess::click(GameObject& o) {
    auto* b = o.getComponent<Button>();
    if (std::string why = refusal(o, b, "button"); !why.empty()) return why;
    if (std::string why = coverOver(*b); !why.empty()) return why;
    // The touch is noted before the button's listeners run, and a refused click leaves no trace of
    // one.
    if (InputSystem* input = InputSystem::current()) input->noteTouch();
    b->click();
    return {};
}

std::string ControlAccess::coverOver(const Selectable& control) {
    const GameObject& o = control.gameObject();
    if (AdPointerLayer::adCoversGame()) return o.path() + " is covered by a full-screen ad";
    const auto* rect = o.getComponent<RectTransform>();
    // Without a rectangle there is no centre to test, so the control counts as uncovered.
    if (!rect) return {};
    const std::vector<UiNode> nodes = UiLayout::layoutAll();
    const UiNode* hit = UiPointer::hitTest(nodes, rect->screenRect().center());
    if (!hit) return o.path() + " is not under a finger at its centre";
    // Controls are compared, not objects: a hit on some other object passes as long as controlOf
    // leads from it to this control.
    if (UiPointer::controlOf(*hit->object) != &control)
        return o.path() + " is covered by " + hit->object->path();
    return {};
}

std::string ControlAccess::slide(GameObject& o, float value) {
    auto* s = o.getComponent<Slider>();
    if (std::string why = refusal(o, s, "slider"); !why.empty()) return why;
    // The slider clamps the value, so asking for 7 on a range of 0 to 5 sets 5 and still reports
    // success. Listeners stay silent if the value ends up unchanged.
    s->setValue(value);
    return {};
}

std::string ControlAccess::type(GameObject& o, std::string_view text) {
    auto* f = o.getComponent<InputField>();
    if (std::string why = refusal(o, f, "text field"); !why.empty()) return why;
    // Taking the focus ends the edit in any other focused field first. The text is then cut to the
    // field's character limit, and the focus stays here afterwards.
    f->activate();
    f->setText(std::string(text));
    return {};
}

std::string ControlAccess::unfocus(GameObject& o) {
    auto* f = o.getComponent<InputField>();
    // Only the field's existence is checked, so a field that is not interactable can still give up
    // the focus. One without the focus is left alone.
    if (!f) return o.path() + " has no text field";
    f->deactivate();
    return {};
}

}  // namespace ts
