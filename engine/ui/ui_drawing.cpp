/*
 * Paints laid-out nodes in the order given, so later ones cover earlier ones. For each node the
 * enabled components are drawn in turn: images as fills, sprites or rounded shapes, and texts as
 * plain, rich or input-field text. Colours first pass through `shown`, which applies greying and
 * the node's opacity, and rectangles through `pixels`, which applies the press offset. Input-field
 * labels take a separate path because they scroll, clip and carry the caret.
 */
#include "engine/ui/ui_drawing.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/ui/rich_text_drawing.h"
#include "engine/ui/rich_text_markup.h"
#include "platform/rendering.h"

namespace ts {
namespace {

constexpr float kEdgePixels = 2;  // a button's darker bottom edge

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

Color darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The look of something that cannot be operated: mostly grey, half as strong.
Color greyedOut(Color c) {
    // Each channel moves 70% of the way to a grey that is itself pulled 30% towards 0.75. Pure red
    // has grey 0.3, which becomes 0.435, so its red channel ends near 0.60 and the other two near
    // 0.30.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = math::lerp(grey, 0.75f, 0.3f);
    return {math::lerp(c.r, g, 0.7f), math::lerp(c.g, g, 0.7f), math::lerp(c.b, g, 0.7f),
            c.a * 0.6f};
}

float opacityOf(const UiNode& n) {
    return n.alpha * n.fade;
}

// Greying comes first and also lowers alpha; the node's opacity then multiplies the result.
Color shown(Color c, const UiNode& n) {
    if (n.greyed) c = greyedOut(c);
    return withAlpha(c, opacityOf(n));
}

PixelRect pixels(const UiRect& r, float drop) {
    return {r.x, r.y + drop, r.w, r.h};
}

// A rectangle of the picture's shape, as large as fits inside `r`, centred.
PixelRect fitted(const PixelRect& r, const Sprite& s) {
    // A 100×50 picture in a 200×200 rectangle scales by min(2, 4) = 2 to 200×100 and starts 50
    // down. Empty sizes return `r` unchanged, which avoids dividing by zero.
    const Vec2 size{float(s.width()), float(s.height())};
    if (size.x <= 0 || size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float k = std::min(r.w / size.x, r.h / size.y);
    const float w = size.x * k, h = size.y * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// A button's own image: the control is on the same object and draws on it.
bool isButtonFace(const GameObject& o, const UiImage& image) {
    // The cast also turns away objects with no control, as casting null gives null. A button that
    // names no target graphic accepts any image on its object.
    auto* sel = o.getComponent<Selectable>();
    if (!dynamic_cast<Button*>(sel)) return false;
    UiImage* target = sel->targetGraphic.get();
    return !target || target == &image;
}

void drawImage(Painter& p, const UiImage& image, const UiNode& n) {
    const Color tint = shown(image.color, n);
    if (tint.a <= 0) return;
    PixelRect r = pixels(n.screen, n.pressDrop);
    const float radius = image.cornerRadius * n.pixelScale;
    const Sprite* sprite = image.sprite.get();

    // Filled images return early, so they get no slicing, shadow, button edge or rounded corners.
    // The horizontal fill also ignores `preserveAspect`.
    if (image.fillMethod == UiImage::FillMethod::Horizontal) {
        p.drawHorizontalFill(sprite, r, math::clamp01(image.fillAmount), tint);
        return;
    }
    if (image.fillMethod == UiImage::FillMethod::Radial360) {
        if (sprite && image.preserveAspect) r = fitted(r, *sprite);
        p.drawRadialFill(sprite, r, math::clamp01(image.fillAmount), tint, image.fillClockwise);
        return;
    }
    if (sprite) {
        // One non-zero border is enough to slice, and a sliced sprite stretches to the whole
        // rectangle whatever `preserveAspect` says.
        const bool sliced =
            image.sliceLeft + image.sliceTop + image.sliceRight + image.sliceBottom > 0;
        if (sliced) {
            p.drawSpriteSliced(
                *sprite, r, {image.sliceLeft, image.sliceTop, image.sliceRight, image.sliceBottom},
                tint, n.pixelScale);
        } else {
            p.drawSprite(*sprite, image.preserveAspect ? fitted(r, *sprite) : r, tint);
        }
        return;
    }
    // Reached only without a sprite. The shadow has its own colour, so the node's opacity must be
    // applied to it separately.
    if (image.shadow) {
        Shadow shadow;
        shadow.color.a *= opacityOf(n);
        p.dropShadow(r, radius, shadow);
    }
    if (isButtonFace(*n.object, image)) {
        // The edge stays where the resting button ends; a pressed face sinks onto it.
        const PixelRect edge = pixels(n.screen, kEdgePixels);
        // At rest the face covers all but a 2-pixel strip of the edge. Once pressed down by 2 or
        // more, it would hide the edge, which is then skipped.
        if (n.pressDrop < kEdgePixels) p.fillRoundedRect(edge, radius, darker(tint, 0.68f));
    }
    if (radius > 0) {
        p.fillRoundedRect(r, radius, tint);
    } else {
        p.fillRect(r, tint);
    }
}

TextStyle styleOf(const Text& text, const UiNode& n) {
    TextStyle s;
    s.size = text.fontSize * n.pixelScale;
    s.color = shown(text.color, n);
    s.bold = text.bold;
    s.wrap = true;
    // The alignment values run row by row, three to a row: 5 gives 5 % 3 = 2, right, and 5 / 3 =
    // 1, middle.
    const int a = int(text.alignment);
    s.align = a % 3 == 0 ? HAlign::Left : (a % 3 == 1 ? HAlign::Center : HAlign::Right);
    s.valign = a / 3 == 0 ? VAlign::Top : (a / 3 == 1 ? VAlign::Middle : VAlign::Bottom);
    return s;
}

void drawText(Painter& p, const Text& text, const UiNode& n) {
    const TextStyle style = styleOf(text, n);
    // The alpha test holds for rich text too, since drawRichText() multiplies each run's alpha by
    // this one.
    if (style.color.a <= 0 || text.text.empty()) return;
    const PixelRect r = pixels(n.screen, n.pressDrop);
    if (dynamic_cast<const RichText*>(&text)) {
        drawRichText(p, parseRichText(text.text), r, style, n.pixelScale);
    } else {
        p.drawText(text.text, r, style);
    }
}

// The field whose text `label` shows, if any: its parent's.
const InputField* fieldShowing(const Text& label) {
    // Both links are needed: the field must be on the direct parent and must name this very label.
    // A placeholder under the same field is therefore drawn as ordinary text.
    const GameObject* parent = label.gameObject().parent();
    const InputField* field = parent ? parent->getComponent<InputField>() : nullptr;
    return field && field->textComponent.get() == &label ? field : nullptr;
}

// A field's text on one line inside its label. A text wider than that shows its start, or,
// while the field is focused, its end with room for the caret after it.
struct FieldLine {
    TextStyle style;
    PixelRect label;  // the clip
    PixelRect text;   // where the line is drawn
    float caretX = 0;
    float caretWidth = 0;
};

// In a label 100 wide with a caret of 2, `room` is 97. A focused text 150 wide shifts left by 53,
// so its end lies at 97 and the caret, drawn one pixel further on, fills 98 to 100.
FieldLine fieldLine(const Painter& p, const Text& label, const UiNode& n, bool focused) {
    FieldLine f;
    f.style = styleOf(label, n);
    f.style.wrap = false;
    f.label = pixels(n.screen, n.pressDrop);
    f.text = f.label;
    f.caretWidth = std::max(2.f, f.style.size / 14);
    const float width = p.measureText(label.text, f.style).x;
    const float room = f.label.w - f.caretWidth - 1;
    if (width > room) {
        // An overflowing text is placed from its left edge whatever its alignment, or the shift
        // below would start from the wrong place.
        f.style.align = HAlign::Left;
        if (focused) f.text.x -= width - room;
        f.text.w = std::max(f.text.w, width);
    }
    f.caretX = f.text.x + width;
    // Centred text starts at (w - width) / 2; adding its width gives the (w + width) / 2 used
    // here.
    if (f.style.align == HAlign::Center) f.caretX = f.text.x + (f.text.w + width) / 2;
    if (f.style.align == HAlign::Right) f.caretX = f.text.x + f.text.w;
    return f;
}

void drawFieldText(Painter& p, const InputField& field, const Text& label, const UiNode& n,
                   bool caretOn) {
    // A focused field that cannot be operated shows the start of its text and no caret.
    const bool focused = field.isFocused() && field.isInteractable();
    const FieldLine f = fieldLine(p, label, n, focused);
    if (f.style.color.a <= 0) return;
    // The return above comes before this push, so every pushed clip is popped.
    p.pushClip(f.label);
    // An empty text does not end the method, because a focused empty field still needs its caret.
    if (!label.text.empty()) p.drawText(label.text, f.text, f.style);
    if (focused && caretOn) {
        const float height = p.lineHeight(f.style);
        float y = f.label.y;
        if (f.style.valign == VAlign::Middle) y += (f.label.h - height) / 2;
        if (f.style.valign == VAlign::Bottom) y += f.label.h - height;
        p.fillRect({f.caretX + 1, y, f.caretWidth, height}, f.style.color);
    }
    p.popClip();
}

}  // namespace

void drawUi(Painter& painter, const std::vector<UiNode>& nodes, bool caretOn) {
    for (const UiNode& n : nodes) {
        // An object may carry both an image and a text; they are drawn in component order.
        for (const auto& c : n.object->components()) {
            if (!c->enabled()) continue;
            if (auto* image = dynamic_cast<const UiImage*>(c.get())) drawImage(painter, *image, n);
            auto* text = dynamic_cast<const Text*>(c.get());
            if (!text) continue;
            // The caret is drawn with its field, so whatever lies above covers both.
            if (const InputField* field = fieldShowing(*text)) {
                drawFieldText(painter, *field, *text, n, caretOn);
            } else {
                drawText(painter, *text, n);
            }
        }
    }
}

}  // namespace ts
