#pragma once
// Gets the fonts of labels that are not on screen yet ready ahead of their first drawing. A
// panel that opens later (the update prompt when a late remote record arrives, say) would
// otherwise pay for opening its font sizes and loading their glyphs in the frame it appears.
// One font style is readied a frame, so the warming itself makes no long frame.

#include <set>
#include <utility>
#include <vector>

namespace ts {

class Painter;

class TextWarmer {
  public:
    /// Notes the styles of every label on a live canvas, shown or not (every few frames), and
    /// readies one not readied before through `painter`.
    void step(Painter& painter);
    /// Styles readied so far: (pixel size, bold).
    const std::set<std::pair<int, bool>>& ready() const { return ready_; }

  private:
    void collect();
    std::set<std::pair<int, bool>> ready_;
    std::vector<std::pair<int, bool>> pending_;
    int framesToCollect_ = 0;
};

}  // namespace ts
