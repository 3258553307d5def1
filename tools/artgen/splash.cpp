#include "splash.h"

#include <cmath>

#include "brass.h"
#include "compose.h"
#include "home.h"
#include "shapes.h"
#include "wood.h"

namespace ts::artgen {

namespace {

constexpr float kW = kScreenPictureWidth;

// Dark table under a spotlight: the logo goes in the light's upper half, the rack and a striker
// below it; the loading bar sits low in the shade.
Canvas splashBackground(const PictureList& pictures) {
    Canvas c(kScreenPictureWidth, kScreenPictureHeight);
    const V2 light{kW / 2, 560};
    c.paint([](V2) { return -1e4f; },
            [&](V2 p) {
                Color table = tableAt(p, 140.0f);
                float d = length(p - light);
                float shine = 0.38f + 0.9f * std::exp(-d * d / (2 * 320.0f * 320.0f));
                Color lit = shade(table, shine);
                float rays = 0.5f + 0.5f * std::cos(std::atan2(p.y - light.y, p.x - light.x) * 16);
                float glow = clamp01(1.0f - d / 560.0f) * smoothstep(40.0f, 260.0f, d);
                return mix(lit, hex(0xFFC76A), 0.2f * glow * (0.5f + 0.5f * rays));
            });
    for (const RackSpot& spot : rackDiamond())
        drawPiece(c, pictures, spot.secondSet ? "Pictures/Marble2.png" : "Pictures/Marble1.png",
                  V2{kW / 2, 760} + spot.offset * 62.0f, 30, {6, 9});
    drawPiece(c, pictures, "Pictures/Striker2.png", {kW / 2, 960}, 40, {7, 10});
    return c;
}

// A walnut pill with a brass rim and a dark channel the fill runs in.
Canvas progressFrame() {
    Canvas c(256, 72);
    c.fill([](V2 p) { return roundedRect(p, 2, 6, 252, 64, 32); }, hex(0x120804, 0.5f), 5.0f);
    c.paint([](V2 p) { return roundedRect(p, 2, 2, 252, 64, 32); },
            [](V2 p) { return brass(1.0f - p.y / 66); });
    c.paint([](V2 p) { return roundedRect(p, 6, 6, 244, 56, 28); },
            [](V2 p) { return shade(walnutAt(p.x / 180.0f, p.y / 180.0f, false), 0.9f); });
    const float in = kProgressFillInset;
    c.paint([&](V2 p) { return roundedRect(p, in, in, 256 - 2 * in, 72 - 2 * in - 4, 22); },
            [&](V2 p) {
                // The channel's upper wall is in shadow.
                return mix(hex(0x050201), hex(0x2A160A), smoothstep(in, in + 30, p.y));
            });
    return c;
}

// A glossy green band with round ends, about as wide as the bar on the screen: a fill amount
// stretches it a little and crops it, a 9-slice keeps the ends round at any width.
Canvas progressFill() {
    const float h = kProgressFillHeight;
    Canvas c(512, kProgressFillHeight);
    c.paint([&](V2 p) { return roundedRect(p, 0.5f, 0.5f, 511, h - 1, h / 2 - 0.5f); },
            [&](V2 p) {
                float t = p.y / h;
                Color body = mix(hex(0x8DF08A), hex(0x2E9A43), t);
                float gloss = smoothstep(0.48f, 0.36f, t) * smoothstep(0.0f, 0.12f, t);
                return mix(body, hex(0xFFFFFF), 0.35f * gloss);
            });
    return c;
}

}  // namespace

void addSplashPictures(PictureList& out) {
    Canvas background = splashBackground(out);
    out.push_back({"Pictures/SplashBackground.png", std::move(background), 0});
    out.push_back({"Pictures/ProgressFrame.png", progressFrame(), kProgressFrameBorder});
    out.push_back({"Pictures/ProgressFill.png", progressFill(), kProgressFillHeight / 2});
}

}  // namespace ts::artgen
