#include "cards.h"

#include <cmath>

#include "brass.h"
#include "shapes.h"
#include "wood.h"

namespace ts::artgen {

namespace {

// Cream card with a brass rim, a darker bottom edge and a soft shadow.
Canvas shopCard() {
    Canvas c(160, 200);
    c.fill([](V2 p) { return roundedRect(p, 6, 12, 148, 184, 30); }, hex(0x2A160A, 0.35f), 8.0f);
    c.fill([](V2 p) { return roundedRect(p, 6, 8, 148, 184, 30); }, hex(0x9A7440));
    c.paint([](V2 p) { return roundedRect(p, 6, 4, 148, 184, 30); },
            [](V2 p) { return brass(1.0f - (p.y - 4) / 184); });
    c.paint([](V2 p) { return roundedRect(p, 10, 8, 140, 176, 26); },
            [](V2 p) { return mix(hex(0xFFFBF2), hex(0xF3E4C8), clamp01((p.y - 8) / 176)); });
    return c;
}

// A maple tile with a walnut rim, for the more-games entries (their names are written in black).
Canvas gameCard() {
    Canvas c(160, 160);
    c.fill([](V2 p) { return roundedRect(p, 4, 10, 152, 146, 28); }, hex(0x2A160A, 0.35f), 8.0f);
    c.paint([](V2 p) { return roundedRect(p, 4, 4, 152, 148, 28); },
            [](V2 p) { return shade(walnutAt(p.x / 200.0f, p.y / 200.0f + 1.0f, false), 1.1f); });
    c.paint([](V2 p) { return roundedRect(p, 11, 10, 138, 134, 22); },
            [](V2 p) {
                Color maple = mapleAt(p.x / 300.0f, p.y / 300.0f + 0.4f);
                return shade(maple, 1.0f - 0.18f * smoothstep(24.0f, 10.0f, p.y));
            });
    return c;
}

// A warm gold outline with a glow on both sides, clear in the middle.
Canvas selection() {
    Canvas c(128, 128);
    auto edge = [](V2 p) { return std::fabs(roundedRect(p, 14, 14, 100, 100, 30)); };
    c.fill([&](V2 p) { return edge(p) - 4.0f; }, hex(0xFFC83D, 0.55f), 14.0f);
    c.paint([&](V2 p) { return edge(p) - 3.5f; },
            [](V2 p) { return mix(hex(0xFFF3B0), hex(0xF2A93B), clamp01(p.y / 128)); });
    return c;
}

// Darker toward the corners so the panel in front stands out; stretched over the whole screen.
Canvas backdrop() {
    Canvas c(64, 112);
    c.paint([](V2) { return -1e4f; },
            [](V2 p) {
                V2 d{(p.x - 32) / 32, (p.y - 56) / 56};
                return hex(0x120804, 0.8f + 0.12f * smoothstep(0.4f, 1.4f, length(d)));
            });
    return c;
}

}  // namespace

void addCardPictures(PictureList& out) {
    out.push_back({"Pictures/ShopCard.png", shopCard(), kCardBorder});
    out.push_back({"Pictures/GameCard.png", gameCard(), kCardBorder});
    out.push_back({"Pictures/Selection.png", selection(), kSelectionBorder});
    out.push_back({"Pictures/Backdrop.png", backdrop(), 0});
}

}  // namespace ts::artgen
