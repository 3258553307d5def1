/*
 * Turns each canvas's object tree into pixel rectangles in one depth-first walk. Rectangle, scale,
 * opacity and press state pass down by value, so one sibling cannot disturb the next. Anchors are
 * resolved in unscaled local space, and a Frame then carries the accumulated scales into canvas
 * units. Each visit also stores its result in the RectTransform, so a layout without an output
 * list still refreshes those rectangles. The screen size is shared by every canvas and must be set
 * before the layout it is meant for.
 */
#include "engine/ui/ui_layout.h"

#include <cmath>

#include "engine/ui/ui_registry.h"
#include "platform/time.h"

namespace ts {
namespace {

Vec2 currentScreen{1080, 1920};
constexpr float kPressDropPixels = 2;  // the depth of a button's bottom edge

// Canvas units to pixels: screen = canvasOrigin + point * scale, then per-node scaling about
// pivots is folded into `Frame`.
struct Frame {
    // Maps the object's own (unscaled) layout space to canvas units: p -> offset + p * scale.
    Vec2 offset;
    Vec2 scale{1, 1};
    Vec2 apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
};

UiRect mapRect(const Frame& f, const UiRect& r) {
    Vec2 a = f.apply({r.x, r.y});
    return {a.x, a.y, r.w * f.scale.x, r.h * f.scale.y};
}

// Equal anchors give a fixed size: in a parent 1000 wide, anchors 0.5, pivot 0.5, sizeDelta 200
// and position 10 put the pivot at 510 and the left edge at 410. Anchors 0 and 1 stretch:
// sizeDelta -40 then gives width 960 starting at 20.
UiRect placeIn(const UiRect& parent, const RectTransform& t) {
    const float x0 = parent.x + parent.w * t.anchorMin.x, x1 = parent.x + parent.w * t.anchorMax.x;
    const float y0 = parent.y + parent.h * t.anchorMin.y, y1 = parent.y + parent.h * t.anchorMax.y;
    const float w = (x1 - x0) + t.sizeDelta.x, h = (y1 - y0) + t.sizeDelta.y;
    const float px = x0 + (x1 - x0) * t.pivot.x + t.anchoredPosition.x;
    const float py = y0 + (y1 - y0) * t.pivot.y + t.anchoredPosition.y;
    return {px - w * t.pivot.x, py - h * t.pivot.y, w, h};
}

// Keeps a slider's fill and handle on its value: the fill spans its parent from the left edge to
// the value, the handle sits at the value.
void placeSliderParts(const Slider& slider) {
    const float t = slider.normalizedValue();
    if (GameObject* fill = slider.fillRect.get())
        if (auto* r = fill->getComponent<RectTransform>()) {
            r->anchorMin.x = 0;
            r->anchorMax.x = t;
        }
    // Both anchors meet at the value, so the handle's width comes from its sizeDelta alone.
    if (GameObject* handle = slider.handleRect.get())
        if (auto* r = handle->getComponent<RectTransform>()) r->anchorMin.x = r->anchorMax.x = t;
}

}  // namespace

struct UiLayout::Walk {
    Canvas& canvas;
    std::vector<UiNode>* out;
    double now;

    void visit(GameObject& o, const UiRect& parentLocal, const Frame& parentFrame, float alpha,
               float fade, float drop, bool greyed) {
        if (!o.activeInHierarchy()) return;
        auto* rt = o.getComponent<RectTransform>();
        const bool isCanvasRoot = &o == &canvas.gameObject();
        // The canvas root ignores its own anchors and scale and takes the whole screen rectangle.
        UiRect local = (rt && !isCanvasRoot) ? placeIn(parentLocal, *rt) : parentLocal;

        // Local scale acts about the pivot and carries down to the children.
        Frame frame = parentFrame;
        const Vec3 s = o.transform().localScale();
        if (!isCanvasRoot && (s.x != 1 || s.y != 1)) {
            const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
            const Vec2 p{local.x + local.w * pivot.x, local.y + local.h * pivot.y};
            // Only the size of the scale counts, so mirroring does not turn a width or height
            // negative.
            const Vec2 sx{std::fabs(s.x), std::fabs(s.y)};
            // p' = p + s (q - p) in the parent's space, then through the parent's frame.
            frame.offset = parentFrame.apply({p.x - p.x * sx.x, p.y - p.y * sx.y});
            // With scale 2, x 100, width 200 and a central pivot, the offset is 200 - 400 = -200:
            // the edges 100 and 300 map to 0 and 400, and the pivot stays at 200.
            frame.scale = {parentFrame.scale.x * sx.x, parentFrame.scale.y * sx.y};
        }

        if (rt) alpha *= rt->alpha;
        // Kept apart from alpha, which hit tests check, so a panel that is still fading in can
        // take presses.
        if (rt && rt->panel) fade *= rt->transition().opacity(now);
        if (auto* sel = o.getComponent<Selectable>()) {
            if (!sel->isInteractable()) greyed = true;
            if (sel->isPressed()) drop += kPressDropPixels;
        }
        // Must come before the child loop, so that a fill or handle below this slider is placed at
        // the current value in the same pass.
        if (auto* slider = o.getComponent<Slider>()) placeSliderParts(*slider);

        UiNode node;
        node.object = &o;
        node.canvas = &canvas;
        node.rect = mapRect(frame, local);
        const Vec2 a = canvas.toScreen({node.rect.x, node.rect.y});
        node.screen = {a.x, a.y, node.rect.w * canvas.scale(), node.rect.h * canvas.scale()};
        node.pixelScale = canvas.scale() * frame.scale.y;
        node.alpha = alpha;
        node.fade = fade;
        node.pressDrop = drop;
        node.greyed = greyed;
        if (rt) record(*rt, node);
        // A parent goes in before its children, so children draw over it and a backward search
        // meets them first.
        if (out) out->push_back(node);

        for (int i = 0; i < o.childCount(); ++i)
            if (GameObject* c = o.child(i)) visit(*c, local, frame, alpha, fade, drop, greyed);
    }
};

void UiLayout::record(RectTransform& t, const UiNode& node) {
    t.rect_ = node.rect;
    t.screenRect_ = node.screen;
}

void UiLayout::setScreenSize(Vec2 pixels) {
    currentScreen = pixels;
}
Vec2 UiLayout::screenSize() {
    return currentScreen;
}

float UiLayout::fitScale(const Canvas& canvas) {
    const Vec2 screen = currentScreen;
    const Vec2 ref = canvas.referenceResolution;
    // Sizes of zero or less would break the division or the logarithm below.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = math::clamp01(canvas.matchWidthOrHeight);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(math::lerp(std::log2(screen.x / ref.x), std::log2(screen.y / ref.y), m));
}

void UiLayout::layout(Canvas& canvas, std::vector<UiNode>* out) {
    const Vec2 screen = currentScreen;
    const float scale = fitScale(canvas);
    canvas.origin_ = {};
    canvas.laidOutFrame_ = Time::frameCount();
    const UiRect whole{0, 0, screen.x / scale, screen.y / scale};
    Walk{canvas, out, Time::unscaledTime()}.visit(canvas.gameObject(), whole, Frame{}, 1, 1, 0,
                                                  false);
}

std::vector<UiNode> UiLayout::layoutAll() {
    std::vector<UiNode> nodes;
    // Canvases nested in another are not in this list; the outer canvas's walk reaches them.
    for (Canvas* c : UiRegistry::rootCanvases()) layout(*c, &nodes);
    return nodes;
}

}  // namespace ts
