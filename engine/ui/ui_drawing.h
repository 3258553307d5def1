#pragma once
// Draws laid-out canvases through the Painter, in drawing order. The look follows the house
// style: flat rounded buttons with a darker bottom edge that sink when pressed and grey out when
// they cannot be operated; rounded panels with a soft shadow; DejaVu text.

#include <vector>

#include "engine/ui/ui_layout.h"

namespace ts {

class Painter;

/// Draws every node; `caretOn` shows the focused field's caret (it blinks).
void drawUi(Painter& painter, const std::vector<UiNode>& nodes, bool caretOn);

}  // namespace ts
