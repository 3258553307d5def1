/*
 * Prepares label fonts by measuring a sample text in each style that occurs under the root
 * canvases. Now and then a walk over the canvases queues styles that are new; each step then takes
 * at most one from the queue and records it as ready.
 */
#include "engine/ui/text_warmer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_registry.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr int kFramesBetweenCollections = 30;

// The characters of the game's own texts; measuring them loads their glyphs.
constexpr const char* kGlyphSample =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";

// Nothing here tests whether an object is active, so hidden panels are included. Sizes are rounded
// to whole pixels: 14 at scale 1.5 counts as 21.
void collectBelow(const GameObject& o, float scale, std::vector<std::pair<int, bool>>& out) {
    for (const auto& c : o.components())
        if (auto* text = dynamic_cast<const Text*>(c.get()))
            out.emplace_back(int(std::lround(text->fontSize * scale)), text->bold);
    for (int i = 0; i < o.childCount(); ++i) collectBelow(*o.child(i), scale, out);
}

}  // namespace

void TextWarmer::collect() {
    std::vector<std::pair<int, bool>> seen;
    for (Canvas* canvas : UiRegistry::rootCanvases())
        collectBelow(canvas->gameObject(), UiLayout::fitScale(*canvas), seen);
    // Checking both lists keeps a style from being queued twice, even when `seen` repeats it.
    for (const auto& style : seen)
        if (!ready_.count(style) &&
            std::find(pending_.begin(), pending_.end(), style) == pending_.end())
            pending_.push_back(style);
}

void TextWarmer::step(Painter& painter) {
    // The counter starts at 0, so the first step collects; after that, 30 steps pass before the
    // next walk.
    if (framesToCollect_-- <= 0) {
        collect();
        framesToCollect_ = kFramesBetweenCollections;
    }
    if (pending_.empty()) return;
    // This has to be a copy, since pop_back destroys the element.
    const auto [size, bold] = pending_.back();
    pending_.pop_back();
    ready_.emplace(size, bold);
    TextStyle style;
    style.size = float(size);
    style.bold = bold;
    painter.measureText(kGlyphSample, style);
}

}  // namespace ts
