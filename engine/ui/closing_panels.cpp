/*
 * Keeps a copy of the previous layout with a Ref beside each node, and when a panel in that copy
 * has since closed, sets its run of nodes aside and paints them at falling opacity. An update
 * first drops the entries that are over, then captures from the old copy, and only then overwrites
 * it with the new layout; in another order the closing drawing would be lost. Drawing reads
 * nothing but the captured entries.
 */
#include "engine/ui/closing_panels.h"

#include <algorithm>

#include "engine/ui/ui_drawing.h"

namespace ts {
namespace {

bool isBelow(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

bool ClosingPanels::alive(const Closing& c) {
    return std::all_of(c.objects.begin(), c.objects.end(),
                       [](const Ref<GameObject>& o) { return bool(o); });
}

void ClosingPanels::update(const std::vector<UiNode>& drawn, double now) {
    // A single vanished object ends the whole entry, because drawing follows the raw object
    // pointers in the nodes and only the Refs can tell that one is gone.
    std::erase_if(closing_, [now](const Closing& c) {
        const RectTransform* panel = c.panel.get();
        return !panel || panel->transition().isOpen() || !panel->transition().running(now) ||
               !alive(c);
    });
    captureClosed();
    last_ = drawn;
    lastObjects_.assign(drawn.size(), {});
    for (std::size_t i = 0; i < drawn.size(); ++i) lastObjects_[i].reset(drawn[i].object);
}

// A panel of the last drawing that has closed since: its subtree follows it in drawing order.
void ClosingPanels::captureClosed() {
    for (std::size_t i = 0; i < last_.size();) {
        GameObject* root = lastObjects_[i].get();
        auto* rt = root ? root->getComponent<RectTransform>() : nullptr;
        const bool closed = rt && rt->panel && !rt->transition().isOpen();
        const bool known = closed && std::any_of(closing_.begin(), closing_.end(),
                                                 [rt](const Closing& c) { return c.panel == rt; });
        if (!closed || known) {
            ++i;
            continue;
        }
        Closing c{rt, {}, {}, last_[i].fade};
        std::size_t end = i;
        // The root counts as below itself, so the run holds at least one node and the outer loop
        // always advances. A vanished object ends the run. Panels nested inside are skipped
        // afterwards, as this entry already shows them.
        for (; end < last_.size() && isBelow(lastObjects_[end].get(), *root); ++end) {
            c.nodes.push_back(last_[end]);
            c.objects.push_back(lastObjects_[end]);
        }
        closing_.push_back(std::move(c));
        i = end;
    }
}

void ClosingPanels::draw(Painter& painter, double now) const {
    for (const Closing& c : closing_) {
        const float opacity = c.panel ? c.panel->transition().opacity(now) : 0;
        // The stored fades already contain the fade at closing, so only the change since then is
        // applied: closed at 0.8 and now at 0.4 gives 0.5, and a node stored at 0.8 is drawn at
        // 0.4.
        const float k = c.fadeAtClose > 0 ? std::min(1.f, opacity / c.fadeAtClose) : 0;
        if (k <= 0) continue;
        std::vector<UiNode> nodes = c.nodes;
        for (UiNode& n : nodes) n.fade *= k;
        drawUi(painter, nodes, false);
    }
}

}  // namespace ts
