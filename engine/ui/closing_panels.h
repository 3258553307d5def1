#pragma once
// The last drawings of panels that were deactivated, kept while they fade out. They are drawn
// over the live UI and are never hit-tested: a closing panel takes no presses.

#include <vector>

#include "engine/ui/ui_layout.h"

namespace ts {

class Painter;

class ClosingPanels {
  public:
    /// Takes the frame's new layout: a panel drawn last time that is closing now keeps that
    /// drawing until it has faded out. Call once per drawn frame.
    void update(const std::vector<UiNode>& drawn, double now);
    /// Draws every closing panel at its opacity at `now`.
    void draw(Painter& painter, double now) const;
    /// Some panel is still fading out.
    bool any() const { return !closing_.empty(); }

  private:
    struct Closing {
        Ref<RectTransform> panel;
        std::vector<UiNode> nodes;
        std::vector<Ref<GameObject>> objects;
        float fadeAtClose = 1;  ///< the panel's own fade in its last live drawing
    };
    static bool alive(const Closing& c);
    void captureClosed();

    std::vector<Closing> closing_;
    // The last drawn layout; its objects may be gone since, so each is reached through its Ref.
    std::vector<UiNode> last_;
    std::vector<Ref<GameObject>> lastObjects_;
};

}  // namespace ts
