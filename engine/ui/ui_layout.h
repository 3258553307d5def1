#pragma once
// Lays canvases out against the screen: every object's rectangle from its RectTransform inside
// its parent's, scaled by local scales about the pivots, and the canvas scaled to the screen.
// The result is the list of visible UI objects in drawing order, which drawing and pointer
// hit tests both walk.

#include <vector>

#include "platform/ui.h"

namespace ts {

/// One visible UI object after layout.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiRect rect;           ///< canvas units
    UiRect screen;         ///< pixels
    float pixelScale = 1;  ///< screen pixels per canvas unit here (canvas scale × local scales)
    float alpha = 1;       ///< product of the RectTransform alphas down to here
    float fade = 1;        ///< product of the panel transitions down to here (drawing only)
    float pressDrop = 0;   ///< pixels a pressed button above (or here) pushes the drawing down
    bool greyed = false;   ///< inside a control that cannot be operated
};

class UiLayout {
  public:
    /// The screen every layout is made against (pixels); the UI system keeps it current.
    static void setScreenSize(Vec2 pixels);
    static Vec2 screenSize();

    /// Lays out every live canvas; the visible objects in drawing order (top-most last).
    static std::vector<UiNode> layoutAll();
    /// Lays out one canvas, appending its visible objects to `out` (when given).
    static void layout(Canvas& canvas, std::vector<UiNode>* out);
    /// Screen pixels per canvas unit of `canvas` on the current screen.
    static float fitScale(const Canvas& canvas);

  private:
    struct Walk;
    static void record(RectTransform& t, const UiNode& node);
};

}  // namespace ts
