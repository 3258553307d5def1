/*
 * Lays out the object's children in rows, and does it again when their number changes: update()
 * compares childCount() with arrangedCount_, which starts at -1 so that the first update arranges.
 * A changed cell size waits for the next arrange().
 */
#include "assets/scenes/child_grid.h"

#include <algorithm>

#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {

void ChildGrid::arrange() const {
    const int cols = std::max(1, columns);
    const GameObject& grid = gameObject();
    const int count = grid.childCount();
    const int usedCols = std::min(cols, std::max(1, count));
    // The rows are centred across the grid's width.
    const float width = float(usedCols) * cell.x + float(usedCols - 1) * spacing.x;
    for (int i = 0; i < count; ++i) {
        auto* rect = grid.child(i)->getComponent<RectTransform>();
        // A skipped child still uses up its cell.
        if (!rect) continue;
        const Vec2 corner{float(i % cols) * (cell.x + spacing.x),
                          float(i / cols) * (cell.y + spacing.y)};
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0};
        rect->sizeDelta = cell;
        // Two children with the default sizes: width is 492, so x is -126 and 126.
        rect->anchoredPosition = {corner.x - width / 2 + cell.x / 2, corner.y};
    }
}

void ChildGrid::update() {
    if (gameObject().childCount() == arrangedCount_) return;
    arrange();
    arrangedCount_ = gameObject().childCount();
}

void ChildGrid::inspect(Inspector& in) {
    static const MemberTable<ChildGrid> members{
        {"columns", &ChildGrid::columns},
        {"cell", &ChildGrid::cell},
        {"spacing", &ChildGrid::spacing},
    };
    members.list(*this, in);
}

}  // namespace ts
