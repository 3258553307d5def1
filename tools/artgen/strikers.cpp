/*
 * Draws the striker discs pixel by pixel, with a skin pairing a rim colour with a closure that
 * gives the unlit face colour at a point. The motif builders capture their colours and outlines
 * once, then work from signed distances: pick takes its first colour where the distance is
 * negative and its second outside. drawStriker samples the face, lays the rim and a bright seam
 * over it, and lights the result last, so motifs carry no lighting of their own. The position of a
 * skin in the table becomes the number in its picture's name.
 */
#include "strikers.h"

#include <cmath>
#include <functional>
#include <string>

#include "disc_look.h"
#include "pieces.h"
#include "shapes.h"

namespace ts::artgen {

namespace {

constexpr float kPi = 3.14159265f;
const V2 kCentre{kPieceSize / 2.0f, kPieceSize / 2.0f};
constexpr float kRadius = kPieceSize / 2.0f;
constexpr float kRimInner = 52.0f;  // the face inside the rim

// Colour of a skin's face at pixel p (before lighting).
using Motif = std::function<Color(V2 p)>;

struct Skin {
    Color rim;
    Motif face;
};

// Runs from -pi to pi with y down, so it grows clockwise on screen and jumps at the left of the
// centre. Motifs built on it have to match across that seam.
float angleOf(V2 p) {
    return std::atan2(p.y - kCentre.y, p.x - kCentre.x);
}
float radiusOf(V2 p) {
    return length(p - kCentre);
}

Motif plain(Color base) {
    return [base](V2 p) { return mix(base, shade(base, 0.9f), radiusOf(p) / kRimInner); };
}

Motif rings(Color base, Color line) {
    return [=](V2 p) {
        float r = radiusOf(p);
        float d = std::fabs(std::fmod(r + 6.0f, 14.0f) - 7.0f) - 2.6f;
        return pick(r < 6.0f ? -1.0f : d, line, base);
    };
}

Motif star(Color base, Color fill) {
    auto pts = starPoints(kCentre, 5, 40.0f, 17.0f);
    return [=](V2 p) {
        float d = polygon(p, pts);
        Color inner = mix(fill, shade(fill, 0.82f), clamp01((p.y - 30.0f) / 60.0f));
        return pick(d, inner, pick(d - 3.0f, shade(base, 0.7f), base));
    };
}

Motif segments(Color a, Color b, int count) {
    return [=](V2 p) {
        // Maps the angle to 0..count. An angle of exactly pi gives count itself, which has the
        // parity of sector 0 when count is even; an odd count would put two sectors of one colour
        // side by side at the seam.
        float sector = (angleOf(p) + kPi) / (2 * kPi) * count;
        float frac = sector - std::floor(sector);
        // Distance in pixels to the nearest sector boundary, for an anti-aliased edge.
        float edge = std::min(frac, 1.0f - frac) * 2 * kPi / count * radiusOf(p);
        bool even = static_cast<int>(std::floor(sector)) % 2 == 0;
        Color inner = even ? a : b, outer = even ? b : a;
        Color seg = mix(outer, inner, clamp01(0.5f + edge));
        // A white hub of radius 9 covers the point where the sectors narrow to nothing.
        return pick(radiusOf(p) - 9.0f, hex(0xFFFFFF), seg);
    };
}

Motif checker(Color a, Color b) {
    return [=](V2 p) {
        const float cell = 16.0f;
        float u = (p.x - kCentre.x) / cell, v = (p.y - kCentre.y) / cell;
        float fu = u - std::floor(u), fv = v - std::floor(v);
        float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * cell;
        // Cells left of or above the centre have negative indices. The & 1 test still finds odd
        // sums there, while % 2 would give -1.
        bool odd = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) & 1;
        Color inner = odd ? a : b, outer = mix(a, b, 0.5f);
        return mix(outer, inner, clamp01(0.5f + edge));
    };
}

Motif gradient(Color top, Color bottom) {
    return [=](V2 p) {
        float t = clamp01((p.y - (kCentre.y - kRimInner)) / (2 * kRimInner));
        Color g = mix(top, bottom, t);
        return pick(std::fabs(radiusOf(p) - 22.0f) - 1.5f,
                    withAlpha(mix(g, hex(0xFFFFFF), 0.5f), 1), g);
    };
}

Motif gold() {
    auto pts = starPoints(kCentre, 5, 22.0f, 9.5f);
    return [=](V2 p) {
        float a = angleOf(p);
        // The doubled angle gives two opposite highlights, at -0.8 and pi - 0.8 radians, and
        // repeats cleanly across the seam.
        float sheen = 0.5f + 0.5f * std::cos(2.0f * (a + 0.8f));
        Color metal = mix(hex(0xB07A1E), hex(0xFFE18A), sheen);
        float r = radiusOf(p);
        Color ridge = pick(std::fabs(r - 34.0f) - 2.0f, shade(metal, 0.72f), metal);
        float d = polygon(p, pts);
        return pick(d, hex(0xFFF4C8), pick(d - 2.5f, hex(0x8A5A10), ridge));
    };
}

Motif swirl(Color base, Color arm) {
    return [=](V2 p) {
        float r = radiusOf(p);
        // Three turns of phase per circle give three arms. The factor must be a whole number or
        // the arms break at the seam; the r term bends them into a spiral.
        float phase = angleOf(p) * 3.0f + r * 0.11f;
        float s = std::sin(phase);
        // Along a circle the phase advances 3 / r per pixel, so a unit of s spans about r / 3
        // pixels. The floor of 6 keeps the scale from vanishing near the centre.
        float width = std::max(r, 6.0f) * 0.33f;  // pixel scale of one unit of s
        return pick(r < 5.0f ? -1.0f : (0.35f - s) * width, arm, base);
    };
}

Motif heart(Color base, Color fill) {
    // Two lobes joined to the tip along their tangents.
    std::vector<V2> body = {{37, 64.9f}, {50, 54}, {64, 62}, {78, 54}, {91, 64.9f}, {64, 97}};
    return [=](V2 p) {
        float d = unite(unite(circle(p, {50, 54}, 17), circle(p, {78, 54}, 17)), polygon(p, body));
        return pick(d, fill, pick(d - 3.5f, hex(0xFFFFFF), base));
    };
}

Motif flower(Color base, Color petal, Color heartColour) {
    return [=](V2 p) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
            float a = i * kPi / 3.0f;
            // Petal centres lie 24 from the middle and 24 from their neighbours, so circles of
            // radius 14 overlap. They start at radius 10, just under the heart disc of radius 11.
            V2 c{kCentre.x + 24.0f * std::cos(a), kCentre.y + 24.0f * std::sin(a)};
            d = std::min(d, circle(p, c, 14.0f));
        }
        return pick(circle(p, kCentre, 11.0f), heartColour, pick(d, petal, base));
    };
}

Motif bolt(Color base, Color fill) {
    std::vector<V2> pts = {{72, 14}, {40, 70}, {62, 70}, {52, 114}, {90, 52}, {68, 52}, {80, 14}};
    return [=](V2 p) {
        float d = polygon(p, pts);
        return pick(d, fill, pick(d - 3.0f, shade(base, 0.6f), base));
    };
}

Motif target(Color base, Color line) {
    return [=](V2 p) {
        float r = radiusOf(p);
        int band = static_cast<int>(r / 11.0f);
        float frac = r / 11.0f - band;
        // Pixels to the nearer band edge: r = 25 lies in band 2 with edge 3, so it is pure base;
        // at r = 22.2 edge is 0.2 and the mix is 70% base.
        float edge = std::min(frac, 1.0f - frac) * 11.0f;
        Color inner = band % 2 ? line : base, outer = band % 2 ? base : line;
        return mix(outer, inner, clamp01(0.5f + edge));
    };
}

// Order matters: the index names the picture, and the splash and tutorial ask for Striker2 and
// Striker0 by name. Keep the length equal to kStrikerSkins, which nothing here checks.
std::vector<Skin> skins() {
    return {
        {hex(0x3B6EA5), plain(hex(0xF3F5F7))},
        {hex(0x10213F), rings(hex(0x1F4A8A), hex(0xDDEBFF))},
        {hex(0x3E1F66), star(hex(0x6E3FB0), hex(0xFFD43B))},
        {hex(0x0E5A52), segments(hex(0x1FA595), hex(0xF4FFFB), 8)},
        {hex(0x9A4A0C), checker(hex(0xF28C28), hex(0xFFF1DC))},
        {hex(0x8E2348), gradient(hex(0xFF6F91), hex(0xFFC46B))},
        {hex(0x7A4E0E), gold()},
        {hex(0x1D5E28), swirl(hex(0x3FAE4F), hex(0xB8F07A))},
        {hex(0xB03060), heart(hex(0xFFD3E2), hex(0xE8335A))},
        {hex(0x1F6F9E), flower(hex(0x58B7E8), hex(0xFFFFFF), hex(0xFFC93C))},
        {hex(0x15161F), bolt(hex(0x2E3148), hex(0xFFD60A))},
        {hex(0x7A0F14), target(hex(0xE53935), hex(0xFFFFFF))},
    };
}

Canvas drawStriker(const Skin& skin) {
    Canvas c(kPieceSize, kPieceSize);
    c.paint([](V2 p) { return circle(p, kCentre, kRadius); },
            [&](V2 p) {
                float r = radiusOf(p);
                // Rim: a rounded band with a thin bright line where it meets the face.
                Color rim =
                    mix(shade(skin.rim, 1.25f), skin.rim, smoothstep(kRimInner, kRadius, r));
                Color face = pick(r - kRimInner, skin.face(p), rim);
                // Whitens a seam two pixels wide, from radius 51 to 53, over both face and rim.
                face = pick(std::fabs(r - kRimInner) - 1.0f, mix(face, hex(0xFFFFFF), 0.55f), face);
                return litDisc(face, (p - kCentre) * (1.0f / kRadius), 0.3f);
            });
    return c;
}

}  // namespace

// Has to run before addSplashPictures and addTutorialPictures, which draw strikers from the same
// list.
void addStrikerPictures(PictureList& out) {
    std::vector<Skin> all = skins();
    for (size_t i = 0; i < all.size(); ++i)
        out.push_back({"Pictures/Striker" + std::to_string(i) + ".png", drawStriker(all[i]), 0});
}

}  // namespace ts::artgen
