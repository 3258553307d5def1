#pragma once
// Lays the children of its object out in rows of equal cells, left to right and top to bottom,
// so that list items copied in at start need no placement of their own.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class ChildGrid : public Behaviour {
  public:
    int columns = 4;
    Vec2 cell{240, 240};
    /// Space between cells, canvas units.
    Vec2 spacing{12, 12};

    /// Places every child now.
    void arrange() const;

    void onEnable() override { arrange(); }
    void update() override;
    void inspect(Inspector& in) override;

  private:
    int arrangedCount_ = -1;
};

}  // namespace ts
