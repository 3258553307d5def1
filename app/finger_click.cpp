/*
 * Decides whether a finger could press a button right now and, if so, queues a press and a lift at
 * the point found. Cheap state checks come first, then a fresh UI layout is hit-tested at points
 * across the button until one leads back to it. The result carries either a reason for refusal or
 * the point, and the tap is queued only when the reason is empty.
 */
#include "app/finger_click.h"

#include "app/driver_paths.h"
#include "engine/input/ad_pointer_layer.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_pointer.h"
#include "platform/ui.h"

namespace ts {
namespace {

/// Points of `r` a finger tries, the centre first, then a grid inward of the edges.
std::vector<Vec2> touchPoints(const UiRect& r) {
    // Gives 26 points: the centre, then the middles of 5 by 5 cells. A button 100 wide from x = 0
    // is tried at 10, 30, 50, 70 and 90, never on its very edge.
    std::vector<Vec2> points{r.center()};
    constexpr int kGrid = 5;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            points.push_back({r.x + r.w * (i + 0.5f) / kGrid, r.y + r.h * (j + 0.5f) / kGrid});
    return points;
}

}  // namespace

FingerClick reachAsFinger(GameObject& object) {
    FingerClick click;
    const std::string path = pathOf(object);
    auto* button = object.getComponent<Button>();
    InputSystem* input = InputSystem::current();
    // The first failing check gives the reason. The missing input system must be ruled out before
    // the last check reads its pointer state.
    if (!button) {
        click.refused = path + " has no button";
    } else if (!object.activeInHierarchy()) {
        click.refused = path + " is inactive";
    } else if (!button->isInteractable()) {
        click.refused = path + " is not interactable";
    } else if (AdPointerLayer::adCoversGame()) {
        click.refused = path + " is covered by a full-screen ad (a finger would press the ad)";
    } else if (!input) {
        click.refused = "no input system is running";
    } else if (input->state().pointerHeld() || input->pointerQueued()) {
        click.refused = path +
                        " cannot be clicked while the pointer is in use (a press is held or"
                        " queued: send frames, or lift it, first)";
    }
    if (!click.refused.empty()) return click;

    const std::vector<UiNode> nodes = UiLayout::layoutAll();
    const UiNode* own = nullptr;
    for (const UiNode& n : nodes)
        if (n.object == &object) own = &n;
    // The object may have no node in the layout at all; a fully transparent or zero-sized one has
    // nothing to press either.
    if (!own || own->alpha <= 0 || own->screen.w <= 0 || own->screen.h <= 0) {
        click.refused = path + " is not on screen";
        return click;
    }
    const GameObject* cover = nullptr;
    for (Vec2 at : touchPoints(own->screen)) {
        const UiNode* hit = UiPointer::hitTest(nodes, at);
        // Controls are compared, not the objects hit, so a hit on another object still counts when
        // its control is this button.
        if (hit && UiPointer::controlOf(*hit->object) == button) {
            click.at = at;
            return click;
        }
        // Keeps the first thing in the way, and the centre is tried first, so the message names
        // what covers the middle if anything does.
        if (!cover && hit) cover = hit->object;
    }
    click.refused = path + " is covered by " + (cover ? pathOf(*cover) : "nothing a finger hits") +
                    " (a finger would press that instead)";
    return click;
}

FingerClick clickAsFinger(GameObject& object) {
    FingerClick click = reachAsFinger(object);
    if (click.refused.empty()) {
        // The input system can be dereferenced because a missing one was already refused.
        InputInjector finger(*InputSystem::current());
        finger.pointerDown(click.at);
        finger.pointerUp(click.at);
    }
    return click;
}

}  // namespace ts
