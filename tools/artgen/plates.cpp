#include "plates.h"

#include <cmath>
#include <vector>

#include "brass.h"
#include "shapes.h"
#include "wood.h"

namespace ts::artgen {

namespace {

// A rounded plate of height h with a brass rim, its face from `face`, sunk a little into the table.
template <class Face>
Canvas rimmedPill(int w, int h, Face face) {
    Canvas c(w, h);
    const float r = kPlateBorder - 6.0f;
    c.fill([&](V2 p) { return roundedRect(p, 2, 4, w - 4.0f, h - 4.0f, r); }, hex(0x1A0F08, 0.45f),
           4.0f);
    c.paint([&](V2 p) { return roundedRect(p, 2, 1, w - 4.0f, h - 5.0f, r); },
            [&](V2 p) { return brass(1.0f - p.y / h); });
    c.paint([&](V2 p) { return roundedRect(p, 6, 5, w - 12.0f, h - 13.0f, r - 4); }, face);
    return c;
}

// A raised, flat-filled plate with a darker bottom edge, the look of the game's buttons.
Canvas raisedPill(int w, int h, Color top, Color bottom, Color edge) {
    Canvas c(w, h);
    const float r = kSmallPlateBorder - 8.0f;
    c.fill([&](V2 p) { return roundedRect(p, 1, 5, w - 2.0f, h - 6.0f, r); }, edge);
    c.paint([&](V2 p) { return roundedRect(p, 1, 1, w - 2.0f, h - 7.0f, r); },
            [&](V2 p) { return mix(top, bottom, clamp01(p.y / (h - 7.0f))); });
    // A soft gloss across the upper half.
    c.fill([&](V2 p) { return roundedRect(p, 10, 4, w - 20.0f, h * 0.36f, h * 0.18f); },
           hex(0xFFFFFF, 0.22f), 2.0f);
    return c;
}

Canvas coinPlate() {
    return rimmedPill(200, 72, [](V2 p) {
        Color wood = walnutAt(p.x / 160.0f, p.y / 160.0f + 2.0f, false);
        // Sunken: the upper lip shades the face.
        return shade(wood, 0.55f + 0.35f * smoothstep(6.0f, 30.0f, p.y));
    });
}

Canvas namePlate() {
    return rimmedPill(256, 72, [](V2 p) {
        return mix(hex(0xFFF7E6), hex(0xF1DDB8), smoothstep(5.0f, 60.0f, p.y));
    });
}

Canvas textField() {
    Canvas c(128, 80);
    c.fill([](V2 p) { return roundedRect(p, 1, 1, 126, 78, 20); }, hex(0x8A6440));
    c.paint([](V2 p) { return roundedRect(p, 4, 4, 120, 72, 17); },
            [](V2 p) {
                // Inner shadow under the top edge: the field is set into the panel.
                float lip = smoothstep(16.0f, 4.0f, p.y);
                return mix(hex(0xFFFFFF), hex(0xD9CDB8), lip);
            });
    return c;
}

// A red ribbon with folded tails for panel titles; the tails sit inside the border, so only the
// straight middle stretches.
Canvas ribbon() {
    const float w = 256;
    Canvas c(256, kRibbonHeight);
    const Color red = hex(0xC0392B), dark = hex(0x7A1A12);
    for (float side : {-1.0f, 1.0f}) {
        auto x = [=](float fromEdge) { return side < 0 ? fromEdge : w - fromEdge; };
        std::vector<V2> tail = {{x(0), 34}, {x(44), 34}, {x(44), 88}, {x(0), 88}, {x(14), 61}};
        c.fill([&](V2 p) { return polygon(p, tail) - 1.0f; }, hex(0x3A0E08));
        c.paint([&](V2 p) { return polygon(p, tail); },
                [&](V2 p) { return mix(shade(red, 0.85f), dark, clamp01((p.y - 34) / 54)); });
        std::vector<V2> fold = {{x(28), 76}, {x(44), 76}, {x(44), 88}};
        c.fill([&](V2 p) { return polygon(p, fold); }, hex(0x4A120C));
    }
    c.fill([&](V2 p) { return roundedRect(p, 28, 14, w - 56, 64, 5); }, hex(0x3A0E08, 0.5f), 4.0f);
    c.paint(
        [&](V2 p) { return roundedRect(p, 28, 10, w - 56, 66, 5); },
        [&](V2 p) { return mix(shade(red, 1.15f), shade(red, 0.82f), clamp01((p.y - 10) / 66)); });
    for (float y : {16.0f, 69.0f})
        c.fill([&](V2 p) { return roundedRect(p, 28, y - 1.2f, w - 56, 2.4f, 1.2f); },
               withAlpha(brass(0.8f), 0.9f));
    return c;
}

}  // namespace

void addPlatePictures(PictureList& out) {
    out.push_back({"Pictures/CoinPlate.png", coinPlate(), kPlateBorder});
    out.push_back({"Pictures/NamePlate.png", namePlate(), kPlateBorder});
    out.push_back({"Pictures/PricePlate.png",
                   raisedPill(160, 64, hex(0x7BE07F), hex(0x36A847), hex(0x1E6E2E)),
                   kSmallPlateBorder});
    // Near white so the tint the shop sets (red in use, yellow owned) comes through as it is.
    out.push_back({"Pictures/BadgePlate.png",
                   raisedPill(160, 64, hex(0xFFFFFF), hex(0xEDEDED), hex(0x9C9C9C)),
                   kSmallPlateBorder});
    out.push_back({"Pictures/TextField.png", textField(), kSmallPlateBorder});
    out.push_back({"Pictures/Ribbon.png", ribbon(), kRibbonHeight / 2});
}

}  // namespace ts::artgen
