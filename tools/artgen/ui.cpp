/*
 * Paints the interface pictures in code and appends them to the caller's list, each with its path
 * and 9-slice border, or 0 for no border. Every painter starts from a canvas of fixed size and
 * lays shapes on it from back to front, so later layers cover earlier ones and the order of calls
 * decides what shows. Shapes are distance functions of the pixel, and colours are constant or
 * computed per pixel.
 */
#include "ui.h"

#include <cmath>

#include "shapes.h"
#include "wood.h"

namespace ts::artgen {

namespace {

// Cream card with a soft drop shadow; corners fit inside the 9-slice border.
Canvas panel() {
    Canvas c(128, 128);
    // Subtracting 2 from the distance grows the shadow shape by 2 pixels on every side.
    c.paint([](V2 p) { return roundedRect(p, 8, 11, 112, 108, 28) - 2.0f; },
            [](V2) { return hex(0x3A2414, 0.34f); }, 8.0f);
    c.fill([](V2 p) { return roundedRect(p, 8, 5, 112, 110, 26); }, hex(0xE2CFAF));
    c.paint([](V2 p) { return roundedRect(p, 10, 7, 108, 106, 24); },
            [](V2 p) { return mix(hex(0xFFFBF2), hex(0xFBF1DE), clamp01((p.y - 7) / 106)); });
    return c;
}

// White-ish fill to be tinted, with a 2 px darker bottom edge.
Canvas button() {
    Canvas c(128, 64);
    // Corners of radius 22 starting at 0.5 end at 22.5, inside the 24 pixel kButtonBorder, so
    // stretching leaves them round.
    c.fill([](V2 p) { return roundedRect(p, 0.5f, 0.5f, 127, 63, 22); }, hex(0xB8BAC4));
    c.paint([](V2 p) { return roundedRect(p, 0.5f, 0.5f, 127, 61, 22); },
            [](V2 p) { return mix(hex(0xFFFFFF), hex(0xF0F1F4), clamp01(p.y / 61)); });
    return c;
}

Canvas coin() {
    Canvas c(96, 96);
    const V2 m{48, 48};
    c.fill([&](V2 p) { return circle(p, m + V2{0, 2}, 45); }, hex(0x8A5A00));
    c.paint([&](V2 p) { return circle(p, m, 45); },
            [&](V2 p) {
                V2 d = p - m;
                // Light comes from the upper left: an offset of (-32, -32) gives 1.08, clamped to
                // the bright colour, while (32, 32) clamps to the dark one.
                float lit = clamp01(0.5f - (d.x + d.y) / 110.0f);
                return mix(hex(0xD9951E), hex(0xFFD75E), lit);
            });
    c.paint([&](V2 p) { return circle(p, m, 36); },
            [&](V2 p) { return mix(hex(0xFFD04A), hex(0xF2AE22), clamp01((p.y - 12) / 72)); });
    c.fill([&](V2 p) { return ring(p, m, 35, 37.5f); }, hex(0xC98512));
    auto star = starPoints(m + V2{0, 2}, 5, 23, 10);
    auto starHi = starPoints(m, 5, 23, 10);
    c.fill([&](V2 p) { return polygon(p, star); }, hex(0xB87404));
    c.fill([&](V2 p) { return polygon(p, starHi); }, hex(0xFFF0B0));
    c.fill([&](V2 p) { return intersect(arc(p, m, 40.5f, -2.6f, -1.4f, 4.0f), circle(p, m, 45)); },
           hex(0xFFFFFF, 0.6f));
    return c;
}

// Walnut strip with a sunken channel the collected marbles sit in.
Canvas tray() {
    Canvas c(512, 96);
    c.paint([](V2 p) { return roundedRect(p, 2, 8, 508, 86, 40) - 2.0f; },
            [](V2) { return hex(0x2A160A, 0.35f); }, 6.0f);
    c.paint([](V2 p) { return roundedRect(p, 2, 2, 508, 88, 40); },
            [](V2 p) {
                Color wood = walnutAt(p.x / 230.0f, p.y / 230.0f, false);
                // The product falls to 0 at either long edge, so brightness runs from 0.8 there to
                // 1.1 in the middle.
                float edge = smoothstep(2.0f, 14.0f, p.y) * smoothstep(90.0f, 78.0f, p.y);
                return shade(wood, 0.8f + 0.3f * edge);
            });
    c.fill([](V2 p) { return roundedRect(p, 16, 16, 480, 60, 30); }, hex(0xD8A878, 0.55f));
    c.paint([](V2 p) { return roundedRect(p, 18, 18, 476, 56, 28); },
            [](V2 p) {
                // The shift of 4 samples another stretch of grain, so the channel does not
                // continue the rim's pattern.
                Color wood = shade(walnutAt(p.x / 230.0f + 4.0f, p.y / 230.0f, false), 0.55f);
                float lip = smoothstep(40.0f, 18.0f, p.y);
                return shade(wood, 1.0f - 0.45f * lip);
            });
    return c;
}

}  // namespace

void addUiPictures(PictureList& out) {
    out.push_back({"Pictures/Panel.png", panel(), kPanelBorder});
    out.push_back({"Pictures/Button.png", button(), kButtonBorder});
    out.push_back({"Pictures/Coin.png", coin(), 0});
    out.push_back({"Pictures/Tray.png", tray(), 0});
}

}  // namespace ts::artgen
