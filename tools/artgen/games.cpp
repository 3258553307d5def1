/*
 * Draws four square icons. Each scene paints a full canvas without caring about its edges, then
 * gameIcon clips it to a common rounded square and adds shadow, gloss and outline. Three scenes
 * are computed from shapes and noise alone; the last one reads board, marble and striker pictures
 * from the list, so those must be added beforehand. All four are rendered before the list grows.
 */
#include "games.h"

#include <cmath>

#include "compose.h"
#include "noise.h"
#include "shapes.h"

namespace ts::artgen {

namespace {

constexpr float kS = kGameIconSize;
constexpr float kInset = 8, kCorner = 48;

// Spans 8 to 248 on both axes. The margin leaves room for the shadow: shifted down 4 and feathered
// 6, it fades out at 248 + 4 + 3 = 255, just inside the canvas.
float iconShape(V2 p) {
    return roundedRect(p, kInset, kInset, kS - 2 * kInset, kS - 2 * kInset, kCorner);
}

// Every icon is a rounded square with a soft shadow below and a gloss band on top, so the four
// read as one family on the panel.
template <class Scene>
Canvas gameIcon(Scene scene) {
    // The scene gets its own canvas because clipTo scales the alpha of everything already drawn;
    // on the final canvas it would cut off the shadow too.
    Canvas art(kGameIconSize, kGameIconSize);
    scene(art);
    art.clipTo(shapeMask(kGameIconSize, kGameIconSize, iconShape));

    Canvas c(kGameIconSize, kGameIconSize);
    c.fill([](V2 p) { return iconShape(p - V2{0, 4}); }, hex(0x120804, 0.4f), 6.0f);
    c.drawScaled(art, 0, 0, kS, kS);
    c.fill(
        [](V2 p) {
            // The big circle's lower edge forms the band: it reaches y = 110 in the middle and
            // about y = 81 at the sides. The intersection keeps it inside the icon.
            return intersect(iconShape(p), circle(p, {kS / 2, -150}, 260));
        },
        hex(0xFFFFFF, 0.12f), 2.0f);
    c.fill([](V2 p) { return std::fabs(iconShape(p)) - 1.5f; }, hex(0x120804, 0.35f));
    return c;
}

// Pebble Drift: smooth pebbles carried down a blue stream.
void pebbleDrift(Canvas& c) {
    // A hugely negative distance clamps coverage to 1 at every pixel, so the shader fills the
    // whole canvas.
    c.paint([](V2) { return -1e4f; },
            [](V2 p) {
                float ripple = fbm(p.x / 40 + p.y / 90, p.y / 18, 3, 11);
                float band = 0.5f + 0.5f * std::sin(p.y / 14 + 3 * ripple);
                Color deep = mix(hex(0x1C6EA4), hex(0x0E3F6B), p.y / kS);
                return mix(deep, hex(0x5FB7E0), 0.35f * band);
            });
    struct Pebble {
        float x, y, rx, ry, turn;
        unsigned colour;
    };
    const Pebble pebbles[] = {{78, 92, 40, 30, 0.3f, 0xC9BBA4},
                              {170, 128, 46, 34, -0.4f, 0x8C8F94},
                              {102, 182, 34, 26, 0.8f, 0xB27A55},
                              {190, 206, 28, 22, 0.1f, 0xE3D9C6},
                              {48, 170, 22, 17, -0.6f, 0x6F7D86}};
    for (const Pebble& k : pebbles) {
        auto shape = [&](V2 p, V2 shift) {
            V2 d = rotate(p - V2{k.x, k.y} - shift, k.turn);
            // Approximate ellipse distance, scaled by the shorter radius. It is exact along the
            // short axis but too small along the long one: with radii 40 and 30, a point 10 pixels
            // past the long end gives (1.25 - 1) * 30 = 7.5.
            return (length(V2{d.x / k.rx, d.y / k.ry}) - 1) * std::min(k.rx, k.ry);
        };
        c.fill([&](V2 p) { return shape(p, {5, 7}); }, hex(0x06243D, 0.45f), 6.0f);
        c.paint(
            [&](V2 p) {
                return shape(p, {0, 0});
            },
            [&](V2 p) {
                // Uses canvas y, not the turned frame, so light comes from above whatever the
                // pebble's turn. The factor falls from 1.15 to 0.65, and the clamp covers parts
                // that the turn lifts beyond ry.
                float lit = 1.15f - 0.5f * clamp01((p.y - k.y + k.ry) / (2 * k.ry));
                float speck = fbm(p.x / 5, p.y / 5, 2, 29);
                return shade(hex(k.colour), lit * (0.92f + 0.16f * speck));
            });
        c.fill(
            [&](V2 p) {
                return circle(p, {k.x - k.rx * 0.35f, k.y - k.ry * 0.4f}, k.ry * 0.3f);
            },
            hex(0xFFFFFF, 0.35f), 4.0f);
    }
    // Foam where the water runs past the stones.
    for (float y : {60.0f, 150.0f, 236.0f})
        c.fill(
            [&](V2 p) {
                return arc(p, {kS / 2, y + 260}, 280, -2.0f, -1.1f, 3);
            },
            hex(0xFFFFFF, 0.45f), 1.5f);
}

// Lantern Hop: a paper lantern glowing in a night sky full of stars.
void lanternHop(Canvas& c) {
    c.paint([](V2) { return -1e4f; },
            [](V2 p) { return mix(hex(0x1B1646), hex(0x46246A), clamp01(p.y / kS)); });
    Rng rng(41);
    for (int i = 0; i < 28; ++i) {
        // Each star takes four draws in a fixed order: x, y, radius, opacity. Adding or removing a
        // draw changes the rest of the sky.
        V2 at{rng.uniform() * kS, rng.uniform() * kS * 0.8f};
        float r = 1.0f + 1.8f * rng.uniform();
        c.fill([&](V2 p) { return circle(p, at, r); }, hex(0xFFF4D6, 0.5f + 0.5f * rng.uniform()));
    }
    const V2 centre{kS / 2 + 10, 124};
    // The 60-pixel feather makes the glow: full within 40 pixels of the centre, half at 70, gone
    // at 100. It comes first so the lantern covers its core.
    c.fill([&](V2 p) { return circle(p, centre, 70); }, hex(0xFFB347, 0.35f), 60.0f);
    c.fill(
        [&](V2 p) {
            return segment(p, centre + V2{0, -94}, centre + V2{0, -60}, 3);
        },
        hex(0x2B1A10));
    auto body = [&](V2 p) {
        V2 d = p - centre;
        return (length(V2{d.x / 52, d.y / 62}) - 1) * 52;
    };
    c.paint(body, [&](V2 p) {
        float across = std::fabs(p.x - centre.x) / 52;
        return mix(hex(0xFFE08A), hex(0xE2532B), smoothstep(0.1f, 1.0f, across));
    });
    // The lantern's ribs and its two lacquered caps.
    for (float x : {-30.0f, 0.0f, 30.0f})
        c.fill([&](V2 p) { return intersect(body(p), std::fabs(p.x - centre.x - x) - 1.5f); },
               hex(0xA8341C, 0.6f));
    for (float y : {-62.0f, 62.0f})
        c.fill([&](V2 p) { return roundedRect(p, centre.x - 26, centre.y + y - 7, 52, 14, 6); },
               hex(0x2B1A10));
    // A hill to hop from, and a small figure mid-jump, lit warm by the lantern.
    c.fill([](V2 p) { return circle(p, {60, 420}, 230); }, hex(0x120E2E));
    const Color lit = hex(0xF6C56B);
    c.fill([](V2 p) { return circle(p, {196, 174}, 10); }, lit);
    // The last limb starts at this segment's lower end, (186, 210); move both together to keep the
    // figure joined.
    c.fill([](V2 p) { return segment(p, {194, 188}, {186, 210}, 10); }, lit);
    c.fill([](V2 p) { return segment(p, {190, 194}, {212, 182}, 5); }, lit);
    c.fill([](V2 p) { return segment(p, {186, 210}, {202, 222}, 5); }, lit);
}

// Harbor Stack: shipping containers piled on a quay, the sea behind.
void harborStack(Canvas& c) {
    c.paint([](V2) { return -1e4f; },
            [](V2 p) { return mix(hex(0xF7C78A), hex(0x8BC7E8), clamp01(p.y / 150)); });
    c.fill([](V2 p) { return circle(p, {196, 70}, 26); }, hex(0xFFF1C9), 2.0f);
    // Negative below y = 150, which makes a half-plane. The sky gradient ends at the same height,
    // so the two constants belong together.
    c.paint([](V2 p) { return 150 - p.y; },
            [](V2 p) {
                float wave = 0.5f + 0.5f * std::sin(p.x / 9 + std::sin(p.y / 5) * 2);
                return mix(hex(0x2D6F9A), hex(0x3F8DBD), 0.3f * wave);
            });
    c.fill([](V2 p) { return 214 - p.y; }, hex(0x5B5F66));
    c.fill([](V2 p) { return std::fabs(p.y - 216) - 2; }, hex(0xE8C547));
    struct Box {
        float x, y, w;
        unsigned colour;
    };
    // Rows are 42 apart for boxes 40 high, leaving a 2-pixel gap that the outlines fill. The
    // bottom row ends at 212, just above the quay's edge at 214.
    const Box boxes[] = {{40, 172, 84, 0xD9452F},
                         {128, 172, 84, 0x2F7FD9},
                         {70, 130, 84, 0x3FAF5A},
                         {156, 130, 60, 0xF0A030},
                         {104, 88, 84, 0x8E4FC9}};
    // Lower rows come first in the array, so each upper box casts its shadow onto those already
    // drawn.
    for (const Box& b : boxes) {
        c.fill([&](V2 p) { return roundedRect(p, b.x + 3, b.y + 4, b.w, 40, 3); },
               hex(0x120804, 0.35f), 3.0f);
        c.paint([&](V2 p) { return roundedRect(p, b.x, b.y, b.w, 40, 3); },
                [&](V2 p) {
                    // Corrugated sides: light and dark ribs across the box.
                    float rib = 0.5f + 0.5f * std::sin((p.x - b.x) * 0.9f);
                    // Brightness runs from 1.05 on a light rib at the top to 0.70 on a dark rib at
                    // the bottom.
                    return shade(hex(b.colour), 0.85f + 0.2f * rib - 0.15f * (p.y - b.y) / 40);
                });
        c.fill([&](V2 p) { return std::fabs(roundedRect(p, b.x, b.y, b.w, 40, 3)) - 1; },
               hex(0x120804, 0.5f));
    }
    // The crane's jib and its hanging hook over the pile.
    c.fill([](V2 p) { return segment(p, {30, 40}, {230, 40}, 7); }, hex(0xE8C547));
    c.fill([](V2 p) { return segment(p, {40, 40}, {40, 88}, 7); }, hex(0xE8C547));
    // x = 146 is the middle of the top box (104 + 84 / 2), and the line stops 10 pixels above it.
    c.fill([](V2 p) { return segment(p, {146, 44}, {146, 78}, 2); }, hex(0x2B2B2B));
}

// Tumbleshot itself: the board's corner with a striker about to hit a marble.
void tumbleshot(Canvas& c, const PictureList& pictures) {
    c.drawScaled(pictureNamed(pictures, "Pictures/Board.png"), -120, -120, 440, 440);
    drawPiece(c, pictures, "Pictures/Marble1.png", {104, 132}, 26, {4, 6});
    drawPiece(c, pictures, "Pictures/Marble2.png", {150, 112}, 26, {4, 6});
    drawPiece(c, pictures, "Pictures/Striker0.png", {176, 196}, 32, {4, 6});
}

}  // namespace

void addGamePictures(PictureList& out) {
    Canvas pebbles = gameIcon(pebbleDrift);
    Canvas lantern = gameIcon(lanternHop);
    Canvas harbor = gameIcon(harborStack);
    // The lambda runs inside gameIcon, so its references into the list are finished with before
    // the first push_back below.
    Canvas own = gameIcon([&](Canvas& c) { tumbleshot(c, out); });
    out.push_back({"Pictures/GamePebbleDrift.png", std::move(pebbles), 0});
    out.push_back({"Pictures/GameLanternHop.png", std::move(lantern), 0});
    out.push_back({"Pictures/GameHarborStack.png", std::move(harbor), 0});
    out.push_back({"Pictures/GameTumbleshot.png", std::move(own), 0});
}

}  // namespace ts::artgen
