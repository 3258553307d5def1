#pragma once
// The UI's pointer layer: hit tests the laid-out canvases, presses and releases buttons, drags
// sliders and moves the text focus. See platform/ui.h for the rules a press follows.

#include <vector>

#include "engine/input/pointer_layer.h"
#include "engine/ui/ui_layout.h"

namespace ts {

class UiPointer final : public PointerLayer {
  public:
    /// The top-most raycast target under a screen point in `nodes` (drawing order), or nullptr.
    static const UiNode* hitTest(const std::vector<UiNode>& nodes, Vec2 screen);
    /// The control a hit object belongs to: itself or its nearest control ancestor.
    static Selectable* controlOf(GameObject& hit);

    bool press(Vec2 screen) override;
    void drag(Vec2 screen) override;
    void release(Vec2 screen) override;

  private:
    void slideTo(Slider& slider, Vec2 screen);

    Ref<Selectable> pressed_;
    float handleGrab_ = 0;  ///< where on the handle a slider drag started (pixels from its centre)
};

}  // namespace ts
