/*
 * Turns presses, drags and releases into button clicks, slider values and text focus. A press lays
 * the canvases out, finds the top-most target and remembers its control; drag and release then act
 * on that remembered control wherever the pointer has moved. Layout has to run before any
 * rectangle is compared with the pointer, because the tests use stored pixel positions.
 */
#include "engine/ui/ui_pointer.h"

namespace ts {
namespace {

bool isRaycastTarget(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Selectable*>(c.get())) return true;
    }
    return false;
}

// The rectangle a slider's value runs along: the handle's parent (its slide area), else the
// fill's parent, else the slider itself.
UiRect slideArea(const Slider& slider) {
    for (const Ref<GameObject>* part : {&slider.handleRect, &slider.fillRect})
        if (GameObject* o = part->get())
            if (GameObject* area = o->parent())
                if (auto* rt = area->getComponent<RectTransform>()) return rt->screenRect();
    if (auto* rt = slider.gameObject().getComponent<RectTransform>()) return rt->screenRect();
    return {};
}

}  // namespace

const UiNode* UiPointer::hitTest(const std::vector<UiNode>& nodes, Vec2 screen) {
    // Backwards through drawing order, so the top-most object wins. The result points into `nodes`
    // and is valid only as long as that list.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->alpha > 0 && it->screen.contains(screen) && isRaycastTarget(*it->object))
            return &*it;
    return nullptr;
}

Selectable* UiPointer::controlOf(GameObject& hit) {
    for (GameObject* o = &hit; o; o = o->parent()) {
        if (auto* s = o->getComponent<Selectable>()) return s;
        // Checked after the control test, so a control on the canvas object itself still counts,
        // but none above it does.
        if (o->getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

bool UiPointer::press(Vec2 screen) {
    pressed_.reset();
    const std::vector<UiNode> nodes = UiLayout::layoutAll();
    const UiNode* hit = hitTest(nodes, screen);
    Selectable* control = hit ? controlOf(*hit->object) : nullptr;

    // A press anywhere but on the focused field ends its edit.
    if (InputField* focused = InputField::focused(); focused && focused != control)
        focused->deactivate();
    if (!hit) return false;
    // A plain panel or a greyed control still takes the press; only a point with no target returns
    // false.
    if (!control || !control->isInteractable()) return true;

    control->pressed_ = true;
    pressed_.reset(control);
    if (auto* field = dynamic_cast<InputField*>(control)) field->activate();
    if (auto* slider = dynamic_cast<Slider*>(control)) {
        handleGrab_ = 0;
        if (GameObject* h = slider->handleRect.get())
            if (auto* rt = h->getComponent<RectTransform>();
                rt && rt->screenRect().contains(screen))
                handleGrab_ = screen.x - rt->screenRect().center().x;
        slideTo(*slider, screen);
    }
    return true;
}

void UiPointer::drag(Vec2 screen) {
    if (auto* slider = dynamic_cast<Slider*>(pressed_.get()); slider && slider->isInteractable()) {
        UiLayout::layoutAll();
        slideTo(*slider, screen);
    }
}

void UiPointer::release(Vec2 screen) {
    Selectable* control = pressed_.get();
    pressed_.reset();
    if (!control) return;
    control->pressed_ = false;
    auto* button = dynamic_cast<Button*>(control);
    if (!button || !button->isInteractable()) return;
    const std::vector<UiNode> nodes = UiLayout::layoutAll();
    const UiNode* hit = hitTest(nodes, screen);
    // The click needs the release to land on the button that was pressed; landing on its label
    // counts, since the label leads up to the same control.
    if (hit && controlOf(*hit->object) == button) button->click();
}

void UiPointer::slideTo(Slider& slider, Vec2 screen) {
    const UiRect area = slideArea(slider);
    if (area.w <= 0) return;
    // For an area starting at 100 and 400 wide, a pointer at 308 with grab 8 gives 200 / 400 =
    // 0.5. Beyond the ends the value stays at 0 or 1.
    slider.setNormalizedValue(math::clamp01((screen.x - handleGrab_ - area.x) / area.w));
}

}  // namespace ts
