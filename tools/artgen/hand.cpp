/*
 * Builds a hand from signed distances in a fixed frame and paints it back to front: shadow, ink,
 * skin, cuff, creases, nail. Pixels are mapped into that frame instead of the shapes being moved,
 * so tip, scale and turn stay in one place. The touch rings are separate and work directly in
 * canvas pixels.
 */
#include "hand.h"

#include "shapes.h"

namespace ts::artgen {

namespace {

// The hand in its own frame: fingertip at the origin, pointing up (-y), palm below.
float finger(V2 q) {
    return segment(q, {0, 14}, {0, 74}, 28);
}
float fist(V2 q) {
    float palm = roundedRect(q, -16, 64, 68, 70, 20);
    float thumb = segment(q, {-12, 100}, {-30, 76}, 24);
    float knuckles = 1e9f;
    for (float y : {80.0f, 101.0f, 121.0f})
        knuckles = unite(knuckles, segment(q, {12, y}, {40, y}, 22));
    return unite(unite(palm, thumb), knuckles);
}
float cuff(V2 q) {
    return roundedRect(q, -20, 128, 76, 26, 6);
}

}  // namespace

void drawHand(Canvas& c, V2 tip, float scale, float radians) {
    // Undoes the placement: shift, turn, then scale, which must not be zero. Unturned at scale 2,
    // a pixel 28 below the tip maps to (0, 14).
    auto local = [=](V2 p) { return rotate(p - tip, -radians) * (1.0f / scale); };
    // Distances come back in hand units; multiplying by scale restores pixels, without which edges
    // would blur as the hand grows.
    auto inPixels = [=](auto shape) { return [=](V2 p) { return shape(local(p)) * scale; }; };
    auto whole = [](V2 q) { return unite(unite(finger(q), fist(q)), cuff(q)); };
    const Color ink = hex(0x3A2414);

    c.fill(
        [&](V2 p) {
            return inPixels(whole)(p - V2{6, 9} * scale) - 2.0f;
        },
        hex(0x1A0F08, 0.3f), 10.0f * scale);
    // The whole silhouette grown by 4.5 units; the skin and cuff painted over it leave only the
    // rim visible.
    c.fill([&](V2 p) { return inPixels(whole)(p) - 4.5f * scale; }, ink);
    c.paint(inPixels([](V2 q) { return unite(finger(q), fist(q)); }), [&](V2 p) {
        V2 q = local(p);
        return mix(hex(0xFFFDF8), hex(0xF6DCC4), smoothstep(-20.0f, 60.0f, q.x));
    });
    c.fill(inPixels(cuff), hex(0x3B82C4));
    c.fill(inPixels([](V2 q) { return roundedRect(q, -20, 128, 76, 8, 4); }), hex(0x6FB0E8));
    // Creases between the folded fingers and along the thumb.
    for (float y : {90.5f, 111.5f})
        c.fill(inPixels([y](V2 q) {
                   return segment(q, {16, y}, {44, y}, 3.0f);
               }),
               withAlpha(ink, 0.55f));
    c.fill(inPixels([](V2 q) {
               return segment(q, {-4, 92}, {-18, 74}, 3.0f);
           }),
           withAlpha(ink, 0.45f));
    // Nail.
    c.fill(inPixels([](V2 q) { return roundedRect(q, -7, 6, 14, 16, 6); }), hex(0xF2C9B0));
}

void drawTouch(Canvas& c, V2 at, float radius) {
    // For radius 50 this is a dot of radius 19, followed by rings at 30 to 34 and 47 to 50.
    c.fill([&](V2 p) { return circle(p, at, radius * 0.38f); }, hex(0xFFFFFF, 0.45f));
    c.fill([&](V2 p) { return ring(p, at, radius * 0.6f, radius * 0.6f + 4.0f); },
           hex(0xFFFFFF, 0.8f));
    c.fill([&](V2 p) { return ring(p, at, radius - 3.0f, radius); }, hex(0xFFFFFF, 0.45f));
}

}  // namespace ts::artgen
