/*
 * Records painter calls as a list of commands, replays them on another painter, and compares two
 * lists to find which parts of the screen need redrawing. While recording, add appends a command
 * and reach then fills in the area of the last one, cut to the open clips, so the two must run in
 * that order. changedAreas compares those stored areas along with the drawing values, then merges
 * what differs into a few rectangles. The previous list also serves the recorder, which takes text
 * areas from it instead of measuring again.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering.h"

namespace ts {
namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that lie apart give a zero extent rather than a negative one, which empty() then
    // recognises.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool empty(const PixelRect& r) {
    return r.w <= 0 || r.h <= 0;
}

float area(const PixelRect& r) {
    // Without the check, two negative extents would multiply to a positive area.
    return empty(r) ? 0 : r.w * r.h;
}

PixelRect wholePixels(const PixelRect& r) {
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    // Rounds outwards so partly covered pixels are included: x 1.5 with width 2 ends at 3.5 and
    // becomes x 1 with width 3.
    return {x0, y0, std::ceil(r.x + r.w) - x0, std::ceil(r.y + r.h) - y0};
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.bold == b.bold && a.align == b.align &&
           a.valign == b.valign && a.wrap == b.wrap;
}

bool sameShadow(const Shadow& a, const Shadow& b) {
    return a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.blur == b.blur &&
           a.color == b.color;
}

bool sameBorder(const SliceBorder& a, const SliceBorder& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Where a command's pixels may differ between two lists: its bounds, or a clip's whole area.
PixelRect changeOf(const DrawCommand& c) {
    return c.isClip() ? c.reach : c.bounds;
}

// A radial fill whose sweep alone moved, within one quarter, changed only in that quarter: the
// painter copies the quarters a sweep covers whole and rasterises the rest, so a sweep that
// enters another quarter redraws its earlier pixels another way.
int wholeQuarters(float amount) {
    // An amount of 0.3 gives 1, for one whole quarter and a part of the next. The cap keeps a full
    // 1.0 at 3, so the result can serve as a quarter's index.
    return std::min(3, int(math::clamp01(amount) * 4));
}

bool onlySweepMoved(const DrawCommand& a, const DrawCommand& b) {
    // Bounds must match too, since a different clip could expose pixels outside the moving
    // quarter. Full fills are left out on both sides.
    return a.kind == DrawCommand::Kind::RadialFill && b.kind == a.kind && !a.provisional &&
           a.rect == b.rect && a.color == b.color && a.clockwise == b.clockwise &&
           a.spriteId == b.spriteId && a.bounds == b.bounds && a.value < 1 && b.value < 1 &&
           wholeQuarters(a.value) == wholeQuarters(b.value);
}

PixelRect partialQuarter(const DrawCommand& c) {
    const int q = wholeQuarters(c.value);
    // The sweep starts at the top. Clockwise, quarters 0 to 3 are upper right, lower right, lower
    // left and upper left; counterclockwise swaps left and right. A clockwise 0.3 is in quarter 1,
    // the lower right.
    const bool right = (q < 2) == c.clockwise, lower = q == 1 || q == 2;
    const PixelRect& r = c.rect;
    const PixelRect quarter{right ? r.x + r.w / 2 : r.x, lower ? r.y + r.h / 2 : r.y, r.w / 2,
                            r.h / 2};
    // Two extra pixels on each side take in those along the quarter's edges, and the cut to bounds
    // keeps the area inside the clip.
    return intersect({quarter.x - 2, quarter.y - 2, quarter.w + 4, quarter.h + 4}, c.bounds);
}

// More separate areas than this are drawn as their common bounding box.
constexpr std::size_t kMostAreas = 12;
// A change over more than this share of the screen redraws all of it.
constexpr float kMostlyChanged = 0.6f;

}  // namespace

// Leaves out bounds and reach, because reachOfText calls this before they are known. Sprites are
// compared by id, not by pointer.
bool DrawCommand::sameDrawing(const DrawCommand& o) const {
    return kind == o.kind && rect == o.rect && color == o.color && value == o.value &&
           clockwise == o.clockwise && spriteId == o.spriteId && sameBorder(border, o.border) &&
           sameShadow(shadow, o.shadow) && sameStyle(style, o.style) && text == o.text;
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
    // Rectangles that merely share an edge don't overlap, as their intersection has no width or
    // height.
    return !empty(intersect(a, b));
}

// ---- recording ----

RecordingPainter::RecordingPainter(const Painter& measure, std::vector<DrawCommand>& out,
                                   const std::vector<DrawCommand>& previous)
    : measure_(measure), out_(out), previous_(previous) {}

// The reference points into the output list, so it must not be used after another command is
// added.
DrawCommand& RecordingPainter::add(DrawCommand::Kind kind, const PixelRect& rect, Color color) {
    DrawCommand& c = out_.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

void RecordingPainter::reach(const PixelRect& area, float margin) {
    DrawCommand& c = out_.back();
    c.reach = {area.x - margin, area.y - margin, area.w + 2 * margin, area.h + 2 * margin};
    // reach is the area without clipping, bounds the part of it that the innermost clip leaves
    // visible.
    c.bounds = clips_.empty() ? c.reach : intersect(c.reach, clips_.back());
}

void RecordingPainter::reachOfText(Vec2 size) {
    DrawCommand& c = out_.back();
    const std::size_t at = out_.size() - 1;
    // An equal command at the same index in the previous list has the same reach, which saves
    // measuring the text. Bounds are still worked out anew, since the clip may have changed.
    if (at < previous_.size() && previous_[at].sameDrawing(c)) {
        c.reach = previous_[at].reach;
        c.bounds = clips_.empty() ? c.reach : intersect(c.reach, clips_.back());
        return;
    }
    // A negative width asks for measuring; the wrap width is 0 for text that doesn't wrap.
    if (size.x < 0) size = measure_.measureText(c.text, c.style, c.style.wrap ? c.rect.w : 0);
    PixelRect r{c.rect.x, c.rect.y, size.x, size.y};
    // Text wider than its rect sticks out evenly when centred: 120 in a rect of 100 starts 10
    // pixels to its left.
    if (c.style.align == HAlign::Center) r.x += (c.rect.w - size.x) / 2;
    if (c.style.align == HAlign::Right) r.x += c.rect.w - size.x;
    if (c.style.valign == VAlign::Middle) r.y += (c.rect.h - size.y) / 2;
    if (c.style.valign == VAlign::Bottom) r.y += c.rect.h - size.y;
    // Glyphs overhang their advance a little, and a line's picture can be taller than its skip.
    reach(r, 3 + c.style.size * 0.25f);
}

void RecordingPainter::clear(Color color) {
    // The alpha is forced to 1 so that nothing drawn earlier shows through.
    add(DrawCommand::Kind::Clear, {0, 0, size().x, size().y}, {color.r, color.g, color.b, 1});
    reach(out_.back().rect, 0);
}

// Each pop is recorded as well, so replaying the list closes the clips it opened.
void RecordingPainter::closeClips() {
    while (!clips_.empty()) popClip();
}

void RecordingPainter::fillRect(const PixelRect& rect, Color color) {
    add(DrawCommand::Kind::FillRect, rect, color);
    reach(rect);
}

void RecordingPainter::fillRoundedRect(const PixelRect& rect, float radius, Color color) {
    add(DrawCommand::Kind::FillRoundedRect, rect, color).value = radius;
    reach(rect);
}

void RecordingPainter::dropShadow(const PixelRect& rect, float radius, const Shadow& shadow) {
    DrawCommand& c = add(DrawCommand::Kind::DropShadow, rect, shadow.color);
    c.value = radius;
    c.shadow = shadow;
    const float blur = std::max(shadow.blur, 1.f);
    // The shadow spreads half the blur beyond each side: a blur of 8 adds 4 pixels left and right,
    // so 8 to the width.
    reach({rect.x + shadow.offset.x - blur / 2, rect.y + shadow.offset.y - blur / 2, rect.w + blur,
           rect.h + blur});
}

void RecordingPainter::fillCircle(Vec2 center, float radius, Color color) {
    // A circle is stored as its bounding square, from which replay gets back the centre and
    // radius.
    const PixelRect square{center.x - radius, center.y - radius, radius * 2, radius * 2};
    add(DrawCommand::Kind::FillCircle, square, color);
    reach(square);
}

void RecordingPainter::drawSprite(const Sprite& sprite, const PixelRect& rect, Color tint,
                                  float angleDeg) {
    DrawCommand& c = add(DrawCommand::Kind::Sprite, rect, tint);
    // The pointer is not owned, so the sprite must stay alive until the command is replayed;
    // comparisons use the id.
    c.sprite = &sprite;
    c.spriteId = sprite.id();
    c.value = angleDeg;
    if (std::fabs(angleDeg) < 1e-3f) return reach(rect);
    const float a = angleDeg * math::deg2rad;
    const float cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // The upright box around the rect turned about its centre: 100 by 20 at 90 degrees becomes 20
    // by 100, moved 40 right and 40 up.
    const float w = rect.w * cs + rect.h * sn, h = rect.w * sn + rect.h * cs;
    reach({rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h}, 3);
}

void RecordingPainter::drawSpriteSliced(const Sprite& sprite, const PixelRect& rect,
                                        const SliceBorder& border, Color tint, float borderScale) {
    DrawCommand& c = add(DrawCommand::Kind::SpriteSliced, rect, tint);
    c.sprite = &sprite;
    c.spriteId = sprite.id();
    c.border = border;
    c.value = borderScale;
    reach(rect);
}

void RecordingPainter::drawRadialFill(const Sprite* sprite, const PixelRect& rect, float amount,
                                      Color tint, bool clockwise) {
    DrawCommand& c = add(DrawCommand::Kind::RadialFill, rect, tint);
    c.sprite = sprite;
    // Id 0 stands for a fill without a sprite, so two such fills compare equal here.
    c.spriteId = sprite ? sprite->id() : 0;
    c.value = amount;
    c.clockwise = clockwise;
    reach(rect);
}

void RecordingPainter::drawHorizontalFill(const Sprite* sprite, const PixelRect& rect, float amount,
                                          Color tint) {
    DrawCommand& c = add(DrawCommand::Kind::HorizontalFill, rect, tint);
    c.sprite = sprite;
    c.spriteId = sprite ? sprite->id() : 0;
    c.value = amount;
    // Reaches just the filled part, from the left: 0.25 of a 200 pixel rect covers 50. When the
    // amount changes, the old and new parts are both marked, which covers the difference.
    reach({rect.x, rect.y, rect.w * math::clamp01(amount), rect.h});
}

void RecordingPainter::drawText(std::string_view text, const PixelRect& rect,
                                const TextStyle& style) {
    DrawCommand& c = add(DrawCommand::Kind::TextInRect, rect, style.color);
    c.text = text;
    c.style = style;
    reachOfText({-1, -1});
}

void RecordingPainter::drawText(std::string_view text, Vec2 topLeft, const TextStyle& style) {
    DrawCommand& c = add(DrawCommand::Kind::TextAt, {topLeft.x, topLeft.y, 0, 0}, style.color);
    c.text = text;
    c.style = style;
    // A point has no box to align or wrap in, so these settings are overridden to keep the text
    // starting at topLeft.
    c.style.align = HAlign::Left;
    c.style.valign = VAlign::Top;
    c.style.wrap = false;
    reachOfText({-1, -1});
}

Vec2 RecordingPainter::measureText(std::string_view text, const TextStyle& style,
                                   float wrapWidth) const {
    return measure_.measureText(text, style, wrapWidth);
}

float RecordingPainter::lineHeight(const TextStyle& style) const {
    return measure_.lineHeight(style);
}

void RecordingPainter::pushClip(const PixelRect& rect) {
    PixelRect r = clips_.empty() ? rect : intersect(rect, clips_.back());
    // With this, a width of zero alone is enough to tell that a clip is empty.
    if (r.h <= 0) r.w = 0;
    clips_.push_back(r);
    DrawCommand& c = add(DrawCommand::Kind::PushClip, rect, {});
    // The command keeps the rect as given, while reach holds it cut to the enclosing clips. Bounds
    // stay empty because a clip paints nothing itself.
    c.reach = r;
    c.bounds = {};
}

void RecordingPainter::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    add(DrawCommand::Kind::PopClip, {}, {});
}

// ---- replay ----

void replay(const DrawCommand& c, Painter& p) {
    using K = DrawCommand::Kind;
    switch (c.kind) {
        case K::Clear:
            // Replayed as a fill of the recorded rect, so it covers the size known at recording
            // and not the target's own.
            return p.fillRect(c.rect, c.color);
        case K::FillRect:
            return p.fillRect(c.rect, c.color);
        case K::FillRoundedRect:
            return p.fillRoundedRect(c.rect, c.value, c.color);
        case K::DropShadow:
            return p.dropShadow(c.rect, c.value, c.shadow);
        case K::FillCircle:
            return p.fillCircle({c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2}, c.rect.w / 2,
                                c.color);
        case K::Sprite:
            // Sprite commands hold a non-null pointer, since they are recorded from a reference;
            // the radial and horizontal fills below pass theirs on as a pointer because it may be
            // null.
            return p.drawSprite(*c.sprite, c.rect, c.color, c.value);
        case K::SpriteSliced:
            return p.drawSpriteSliced(*c.sprite, c.rect, c.border, c.color, c.value);
        case K::RadialFill:
            return p.drawRadialFill(c.sprite, c.rect, c.value, c.color, c.clockwise);
        case K::HorizontalFill:
            return p.drawHorizontalFill(c.sprite, c.rect, c.value, c.color);
        case K::TextInRect:
            return p.drawText(c.text, c.rect, c.style);
        case K::TextAt:
            return p.drawText(c.text, Vec2{c.rect.x, c.rect.y}, c.style);
        case K::PushClip:
            return p.pushClip(c.rect);
        case K::PopClip:
            return p.popClip();
    }
}

// ---- what changed ----

std::vector<PixelRect> changedAreas(const std::vector<DrawCommand>& before,
                                    const std::vector<DrawCommand>& now, Vec2 screen) {
    const PixelRect whole{0, 0, screen.x, screen.y};
    // With nothing to compare on one side, the whole screen counts as changed.
    if (before.empty() || now.empty()) return {whole};
    std::vector<PixelRect> changed;
    auto same = [](const DrawCommand& a, const DrawCommand& b) {
        // A provisional command in the earlier list never counts as the same, so its area is
        // redrawn even if the new one is identical.
        return !a.provisional && a.sameDrawing(b) && a.bounds == b.bounds && a.reach == b.reach;
    };
    auto markArea = [&](const PixelRect& area) {
        const PixelRect r = intersect(area, whole);
        if (!empty(r)) changed.push_back(wholePixels(r));
    };
    auto mark = [&](const DrawCommand& c) { markArea(changeOf(c)); };
    // Equal counts are compared index by index, so a single altered command marks nothing but its
    // own areas.
    if (before.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (same(before[i], now[i])) continue;
            if (onlySweepMoved(before[i], now[i])) {
                markArea(partialQuarter(now[i]));
                continue;
            }
            // The old area has to be repainted without the command, the new one with it.
            mark(before[i]);
            mark(now[i]);
        }
    } else {
        // Something came or went: what lies between the common start and the common end changed.
        const std::size_t shorter = std::min(before.size(), now.size());
        // From A B D to A B C D, head is 2 and tail is 1, so C alone is marked. Limiting tail to
        // shorter - head keeps a command from being counted at both ends.
        std::size_t head = 0, tail = 0;
        while (head < shorter && same(before[head], now[head])) ++head;
        while (tail < shorter - head &&
               same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
            ++tail;
        for (std::size_t i = head; i < before.size() - tail; ++i) mark(before[i]);
        for (std::size_t i = head; i < now.size() - tail; ++i) mark(now[i]);
    }

    // Overlapping areas become one, until none overlap.
    std::vector<PixelRect> areas;
    for (PixelRect r : changed) {
        // A merged rectangle is larger and may now touch areas already passed over, so the search
        // starts again after each merge. It ends because each merge removes an area from the list.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < areas.size(); ++i)
                if (overlaps(areas[i], r)) {
                    r = unite(areas[i], r);
                    areas.erase(areas.begin() + std::ptrdiff_t(i));
                    merged = true;
                    break;
                }
        }
        areas.push_back(r);
    }
    if (areas.size() > kMostAreas) {
        // The common box may cover unchanged pixels, but it keeps the number of separate redraws
        // small.
        PixelRect box = areas.front();
        for (const PixelRect& r : areas) box = unite(box, r);
        areas = {box};
    }
    float total = 0;
    // The areas don't overlap by now, so their sum counts no pixel twice. On a 1000 by 500 screen,
    // more than 300000 changed pixels redraw everything.
    for (const PixelRect& r : areas) total += area(r);
    if (total > kMostlyChanged * area(whole)) return {whole};
    // Empty when the two lists match, meaning nothing needs redrawing.
    return areas;
}

}  // namespace ts
