/*
 * Paints the marbles, their highlight and their shadow, each as a disc outline paired with a
 * function that colours a point by its place in the disc. The marbles layer colours by radius and
 * pass the result through litDisc; highlight and shadow put their form in the alpha instead. A
 * shared centre and radius keep the pictures aligned when stacked.
 */
#include "pieces.h"

#include <cmath>

#include "disc_look.h"
#include "shapes.h"

namespace ts::artgen {

namespace {

const V2 kCentre{kPieceSize / 2.0f, kPieceSize / 2.0f};
constexpr float kRadius = kPieceSize / 2.0f;

// Maps pixels to disc units, centre 0 and rim 1: (128, 64) becomes (1, 0).
V2 relative(V2 p) {
    return (p - kCentre) * (1.0f / kRadius);
}

// Set 1: ivory with a solid brown centre dot.
Canvas marbleIvory() {
    Canvas c(kPieceSize, kPieceSize);
    c.paint([](V2 p) { return circle(p, kCentre, kRadius); },
            [](V2 p) {
                float d = length(p - kCentre);
                Color ivory = mix(hex(0xFBF2DC), hex(0xE6D2AA), smoothstep(10.0f, kRadius, d));
                // Negative within 1.2 of radius 44, so the groove covers 42.8 to 45.2.
                Color groove = pick(std::fabs(d - 44.0f) - 1.2f, hex(0xC9AE80), ivory);
                Color dot = mix(hex(0x8B5A2B), hex(0x6A3F1C), smoothstep(0, 22.0f, d));
                return litDisc(pick(d - 22.0f, dot, groove), relative(p));
            });
    return c;
}

// Set 2: deep red fading to near black, with a bright gold band.
Canvas marbleCrimson() {
    Canvas c(kPieceSize, kPieceSize);
    c.paint([](V2 p) { return circle(p, kCentre, kRadius); },
            [](V2 p) {
                float d = length(p - kCentre);
                Color body = mix(hex(0xA3192A), hex(0x2A0609), smoothstep(8.0f, kRadius, d));
                // Gold from radius 29.5 to 42.5, then a thin ring from 12 to 16; elsewhere the
                // earlier colour passes through.
                Color band = pick(std::fabs(d - 36.0f) - 6.5f, hex(0xE8B04A), body);
                band = pick(std::fabs(d - 14.0f) - 2.0f, hex(0xE8B04A), band);
                return litDisc(band, relative(p), 0.45f);
            });
    return c;
}

// White sheen toward the top-left, clipped to the disc, for additive use by the renderer.
Canvas highlight() {
    Canvas c(kPieceSize, kPieceSize);
    c.paint([](V2 p) { return circle(p, kCentre, kRadius - 1.0f); },
            [](V2 p) {
                V2 rel = relative(p) - V2{-0.36f, -0.38f};
                V2 along = rotate(rel, 0.785f);
                // e is 1 on an ellipse with half-axes of about 0.22 and 0.33. There soft is still
                // 0.25 while core is almost 0, giving a wide glow with a small bright middle.
                float e = (along.x * along.x) / 0.05f + (along.y * along.y) / 0.11f;
                float soft = std::exp(-e * 1.4f);
                float core = std::exp(-e * 7.0f);
                return withAlpha(hex(0xFFFFFF), clamp01(0.55f * soft + 0.45f * core));
            });
    return c;
}

Canvas contactShadow() {
    Canvas c(kPieceSize, kPieceSize);
    c.paint([](V2 p) { return circle(p, kCentre, kRadius); },
            [](V2 p) {
                float r = length(p - kCentre) / kRadius;
                // Full up to 0.35 of the radius and 0 at the rim, so no hard disc edge shows.
                // Squaring thins the outer part: midway, a = 0.5 gives alpha 0.175.
                float a = 1.0f - smoothstep(0.35f, 1.0f, r);
                return withAlpha(hex(0x1A0F08), 0.7f * a * a);
            });
    return c;
}

}  // namespace

void addPiecePictures(PictureList& out) {
    out.push_back({"Pictures/Marble1.png", marbleIvory(), 0});
    out.push_back({"Pictures/Marble2.png", marbleCrimson(), 0});
    out.push_back({"Pictures/Highlight.png", highlight(), 0});
    out.push_back({"Pictures/Shadow.png", contactShadow(), 0});
}

}  // namespace ts::artgen
