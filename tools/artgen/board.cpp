#include "board.h"

#include <algorithm>
#include <cmath>

#include "brass.h"
#include "shapes.h"
#include "wood.h"

namespace ts::artgen {

namespace {

constexpr float kPixelsPerUnit = kBoardSize / (2.0f * kBoardExtent);

V2 toWorld(V2 p) {
    return {p.x / kPixelsPerUnit - kBoardExtent, kBoardExtent - p.y / kPixelsPerUnit};
}
float px(float worldLength) {
    return worldLength * kPixelsPerUnit;
}

void drawFrame(Canvas& c) {
    float cornerRadius = px(0.07f);
    c.paint([&](V2 p) { return roundedRect(p, 0, 0, kBoardSize, kBoardSize, cornerRadius); },
            [&](V2 p) {
                V2 w = toWorld(p);
                bool sideRail = std::fabs(w.x) > std::fabs(w.y);
                Color wood = walnutAt(w.x, w.y, sideRail);
                // Rounded cushion profile across the rail: darker at the outer edge, a crest in the
                // middle, and a bright bevel where it meets the surface.
                float t = (std::max(std::fabs(w.x), std::fabs(w.y)) - kSurfaceHalf) /
                          (kBoardExtent - kSurfaceHalf);
                float crest = std::sin(clamp01(t) * 3.14159f);
                float light = 0.72f + 0.38f * crest - 0.3f * smoothstep(0.8f, 1.0f, t);
                // Light from the top-left: rails facing it are a little brighter.
                light *= 1.0f + 0.08f * (w.y - w.x) / kBoardExtent;
                Color lit = shade(wood, light);
                // Bevelled inner edge: a bright chamfer, then a dark seam against the surface.
                float bevel = smoothstep(0.22f, 0.04f, t);
                lit = mix(lit, hex(0xE2B47C), 0.7f * bevel);
                return mix(lit, hex(0x2A170C), smoothstep(0.025f, 0.0f, t));
            });
}

void drawSurface(Canvas& c) {
    float a = px(kBoardExtent - kSurfaceHalf), side = px(2 * kSurfaceHalf);
    c.paint([&](V2 p) { return roundedRect(p, a, a, side, side, 2.0f); },
            [&](V2 p) {
                V2 w = toWorld(p);
                Color wood = mapleAt(w.x, w.y);
                float vignette =
                    1.0f - 0.2f * smoothstep(0.5f, 1.5f, std::sqrt(w.x * w.x + w.y * w.y));
                // The cushions cast a short soft shadow onto the wood.
                float edge = kSurfaceHalf - std::max(std::fabs(w.x), std::fabs(w.y));
                float contact = 1.0f - 0.35f * smoothstep(0.035f, 0.0f, edge);
                return shade(wood, vignette * contact);
            });
}

// Inlaid markings: a faint centre circle and both sides' base lines.
void drawMarkings(Canvas& c) {
    Color ink = hex(0x4A2A18, 0.85f);
    V2 centre = boardToPixel(0, 0);
    c.fill([&](V2 p) { return ring(p, centre, px(0.3f) - 1.2f, px(0.3f) + 1.2f); },
           hex(0x4A2A18, 0.28f));
    c.fill([&](V2 p) { return ring(p, centre, px(0.04f) - 1.0f, px(0.04f) + 1.0f); },
           hex(0x4A2A18, 0.22f));
    const float lineWidth = 3.2f;
    for (float side : {1.0f, -1.0f}) {
        for (float y : {0.80f, 0.88f}) {
            V2 a = boardToPixel(-0.72f, side * y), b = boardToPixel(0.70f, side * y);
            c.fill([&](V2 p) { return segment(p, a, b, lineWidth); }, ink);
        }
        for (float x : {-0.72f, 0.70f}) {
            V2 centreDot = boardToPixel(x, side * 0.84f);
            c.fill([&](V2 p) { return circle(p, centreDot, px(0.04f)); }, ink);
            c.paint([&](V2 p) { return circle(p, centreDot, px(0.04f) - lineWidth); },
                    [&](V2 p) {
                        float d = length(p - centreDot) / px(0.04f);
                        return mix(hex(0xD2352B), hex(0x9E1E18), d * d);
                    });
        }
    }
}

void drawHole(Canvas& c, V2 centre) {
    float r = px(kHoleRadius), rim = 4.5f;
    // Soft shadow of the inlay on the wood, then the brass rim lit from the top-left.
    c.fill(
        [&](V2 p) {
            return circle(p, centre + V2{1.5f, 2.5f}, r + rim + 2.0f);
        },
        hex(0x2A170C, 0.35f), 5.0f);
    c.paint([&](V2 p) { return circle(p, centre, r + rim); },
            [&](V2 p) {
                V2 d = p - centre;
                float lit = 0.5f + 0.5f * (-(d.x + d.y) / (1.414f * (r + rim)));
                return brass(lit);
            });
    // The hole: near black, with the far wall catching a little light and an inner shadow
    // under the near lip.
    c.paint([&](V2 p) { return circle(p, centre, r); },
            [&](V2 p) {
                V2 d = (p - centre) * (1.0f / r);
                float wall = smoothstep(0.25f, 1.0f, length(d));
                float farWall = clamp01(0.3f + (d.x + d.y) * 0.6f) * wall;
                Color base = mix(hex(0x020101), hex(0x4A3424), farWall);
                float lip = smoothstep(0.75f, 1.0f, length(d + V2{0.22f, 0.22f}));
                return shade(base, 1.0f - 0.8f * lip);
            });
}

}  // namespace

V2 boardToPixel(float x, float y, int size) {
    float s = size / (2.0f * kBoardExtent);
    return {(x + kBoardExtent) * s, (kBoardExtent - y) * s};
}

Canvas drawBoard() {
    Canvas c(kBoardSize, kBoardSize);
    drawFrame(c);
    drawSurface(c);
    drawMarkings(c);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            drawHole(c, boardToPixel(sx * kHoleCentre, sy * kHoleCentre));
    return c;
}

void addBoardPictures(PictureList& out) {
    out.push_back({"Pictures/Board.png", drawBoard(), 0});
}

}  // namespace ts::artgen
