/*
 * Draws round player portraits and a robot portrait from mathematical shapes. A shape is a
 * function giving a signed distance for a pixel, negative inside, and the canvas colours the
 * pixels it covers. addAvatarPictures walks two tables of Avatar descriptions, and drawAvatar
 * turns one description into a picture by painting layers from back to front, so the order of its
 * calls decides what hides what. Coordinates are pixels with y growing downward, which is why
 * negative angles point up.
 */
#include "avatars.h"

#include <cmath>
#include <string>

#include "shapes.h"

namespace ts::artgen {

namespace {

constexpr float kPi = 3.14159265f;
const V2 kMid{kAvatarSize / 2.0f, kAvatarSize / 2.0f};
// Centre of the face circle. Face, features and hair are offsets from it, except the spike
// polygon, which uses absolute pixels like the shoulders and must be moved by hand if this
// changes.
const V2 kHead{128, 118};
constexpr float kHeadRadius = 58.0f;

// Beard is a complete hair choice, not an extra: it brings its own bald top, so it can't be
// combined with another style. A new style needs a case in drawFrontHair, or it gets no hair over
// the face.
enum class Hair { Short, Long, Bun, Curly, Spiky, Bob, Ponytail, Beard, Quiff, SidePart };
enum class Eyes { Dots, Happy, Ovals };
enum class Mouth { Smile, Open, Grin };

// One row of the character tables. The rows fill it by position, so swapping two of the colour
// fields would still compile but recolour every avatar.
struct Avatar {
    Color background, skin, hair, shirt;
    Hair style;
    Eyes eyes;
    Mouth mouth;
    bool glasses = false;
    bool earrings = false;
};

// A crescent: a circle slightly larger than the head, minus a lower one that leaves the face open.
// On the centre line it runs from y = 47 to y = 80, and its sides thin out to points near y = 147.
float hairCap(V2 p) {
    return subtract(circle(p, kHead + V2{0, -6}, kHeadRadius + 7),
                    circle(p, kHead + V2{0, 18}, kHeadRadius - 2));
}

// Paints the hair that belongs behind the body. It has to run before drawShoulders and drawFace,
// which then cover its middle.
void drawBackHair(Canvas& c, const Avatar& a) {
    Color back = shade(a.hair, 0.85f);
    switch (a.style) {
        case Hair::Long:
            // Reaches down to y = 208, past the top of the shoulders at 178, so the shirt overlaps
            // the ends.
            c.fill([](V2 p) { return roundedRect(p, kHead.x - 70, kHead.y - 60, 140, 150, 60); },
                   back);
            break;
        case Hair::Bob:
            // Stops at y = 170, above the shoulders.
            c.fill([](V2 p) { return roundedRect(p, kHead.x - 70, kHead.y - 66, 140, 118, 54); },
                   back);
            break;
        case Hair::Bun:
            // Spans y = 28 to 80, so it rises above the cap's top at 47. It keeps the unshaded
            // hair colour to match the cap it touches.
            c.fill([](V2 p) { return circle(p, kHead + V2{0, -64}, 26); }, a.hair);
            break;
        case Hair::Ponytail:
            c.fill(
                [](V2 p) {
                    V2 q = p - (kHead + V2{64, -10});
                    // Turning the point by -0.5 radians turns the shape by +0.5, which swings the
                    // tail's lower end in toward the neck.
                    q = rotate(q, -0.5f);
                    // An ellipse 26 pixels wide and about 47 high from its centre. Scaling back by
                    // 0.55 keeps the distance in real pixels across the narrow side, so the edge
                    // there isn't distorted.
                    return length(V2{q.x / 0.55f, q.y}) * 0.55f - 26.0f;
                },
                back);
            break;
        // The remaining styles have nothing behind the head.
        default:
            break;
    }
}

// Paints the hair that lies over the face. It runs after drawFeatures, so each shape must leave
// the eyes and brows uncovered.
void drawFrontHair(Canvas& c, const Avatar& a) {
    Color h = a.hair;
    switch (a.style) {
        // These four share the cap, and the last three differ from Short only in what drawBackHair
        // painted.
        case Hair::Short:
        case Hair::Long:
        case Hair::Bun:
        case Hair::Ponytail:
            c.fill(hairCap, h);
            break;
        case Hair::Curly:
            c.fill(
                [](V2 p) {
                    float d = hairCap(p);
                    for (int i = 0; i <= 8; ++i) {
                        // Nine curls from the left side (angle pi) over the top to the right side
                        // (2 pi). At i = 4 the sine is -1, which puts the curl at (128, 54), the
                        // top of the head. Taking the minimum distance joins them with the cap.
                        float ang = kPi + i * kPi / 8.0f;
                        d = std::min(
                            d,
                            circle(p, kHead + V2{66 * std::cos(ang), 60 * std::sin(ang) - 4}, 17));
                    }
                    return d;
                },
                h);
            break;
        case Hair::Spiky: {
            std::vector<V2> spikes = {{64, 112}, {66, 70},  {84, 76},  {92, 40},
                                      {112, 62}, {128, 30}, {144, 62}, {164, 40},
                                      {172, 76}, {190, 70}, {192, 112}};
            c.fill(
                [&](V2 p) {
                    // A negated distance swaps inside and outside, so this cuts the face opening.
                    // Without it the polygon's flat base would cover the forehead down to y = 112
                    // and hide the brows. With it the hair ends at y = 86 in the middle.
                    return intersect(unite(polygon(p, spikes), hairCap(p)),
                                     -circle(p, kHead + V2{0, 22}, kHeadRadius - 4));
                },
                h);
            break;
        }
        case Hair::Bob:
            c.fill(
                [](V2 p) {
                    // The added rectangle is a straight fringe that ends at y = 92, above the
                    // brows.
                    return unite(hairCap(p),
                                 roundedRect(p, kHead.x - 56, kHead.y - 62, 112, 36, 16));
                },
                h);
            break;
        case Hair::Beard:
            c.fill(
                [](V2 p) {
                    float jaw = subtract(circle(p, kHead + V2{0, 4}, kHeadRadius + 2),
                                         circle(p, kHead + V2{0, -18}, kHeadRadius - 2));
                    // The second term is negative below y = 126, so only the lower part of the
                    // crescent stays and the beard doesn't climb past the ears.
                    return intersect(jaw, (kHead.y + 8) - p.y);
                },
                h);
            c.fill([](V2 p) { return roundedRect(p, kHead.x - 22, kHead.y + 18, 44, 12, 6); }, h);
            // Bald on top, a little hair left above the ears.
            c.fill([](V2 p) { return intersect(hairCap(p), 40.0f - std::fabs(p.x - kHead.x)); }, h);
            break;
        case Hair::Quiff:
            c.fill(
                [](V2 p) {
                    float top = roundedRect(p, kHead.x - 40, kHead.y - 86, 96, 48, 24);
                    // Keeps the cap above y = 88 only, which trims its sides short. The raised
                    // block sits 8 pixels right of centre, so the hair looks swept to one side.
                    return unite(intersect(hairCap(p), p.y - (kHead.y - 30)), top);
                },
                h);
            break;
        case Hair::SidePart:
            c.fill(
                [](V2 p) {
                    float swoop = circle(p, kHead + V2{-30, -46}, 40);
                    // The swoop circle would reach down to y = 112 over the left brow, so it is
                    // cut off at y = 96.
                    return unite(hairCap(p), intersect(swoop, p.y - (kHead.y - 22)));
                },
                h);
            break;
    }
}

// Ears come first so that the face circle covers their inner halves, and the neck comes before the
// face so that the chin overlaps it. Both use a darker skin tone to set them apart from the face.
void drawFace(Canvas& c, const Avatar& a) {
    Color skinShade = shade(a.skin, 0.88f);
    // Ears, neck, face.
    for (float side : {-1.0f, 1.0f})
        c.fill(
            [&](V2 p) {
                return circle(p, kHead + V2{side * (kHeadRadius - 2), 6}, 13);
            },
            skinShade);
    // Runs from y = 148 to 198. The face hides it down to 176, and the rest lies over the shirt
    // and its collar.
    c.fill([](V2 p) { return roundedRect(p, kHead.x - 20, kHead.y + 30, 40, 50, 12); }, skinShade);
    c.fill([](V2 p) { return circle(p, kHead, kHeadRadius); }, a.skin);
    if (a.earrings)
        for (float side : {-1.0f, 1.0f})
            c.fill(
                [&](V2 p) {
                    // Centred at y = 140, just below the ear's lower edge at 137, so the earring
                    // seems to hang from it.
                    return circle(p, kHead + V2{side * (kHeadRadius - 2), 22}, 5);
                },
                hex(0xFFD23F));
}

// Adds eyes, brows, cheeks, mouth and glasses on top of the finished face. The frames come last so
// they lie over the eyes and brows.
void drawFeatures(Canvas& c, const Avatar& a) {
    const Color ink = hex(0x2B1B17);
    for (float side : {-1.0f, 1.0f}) {
        V2 eye = kHead + V2{side * 21, 2};
        switch (a.eyes) {
            case Eyes::Dots:
                c.fill([&](V2 p) { return circle(p, eye, 7); }, ink);
                c.fill(
                    [&](V2 p) {
                        // The offset isn't mirrored by side: both highlights sit at the upper
                        // left, as if lit by one lamp.
                        return circle(p, eye + V2{-2.5f, -2.5f}, 2.4f);
                    },
                    hex(0xFFFFFF));
                break;
            case Eyes::Happy:
                c.fill(
                    [&](V2 p) {
                        // Angles from -0.9 pi to -0.1 pi pass over the top of the circle, giving
                        // an arch like a closed, laughing eye.
                        return arc(p, eye + V2{0, 4}, 9, -kPi * 0.9f, -kPi * 0.1f, 4.5f);
                    },
                    ink);
                break;
            case Eyes::Ovals:
                c.fill(
                    [&](V2 p) {
                        V2 q = p - eye;
                        // Shrinking y by 0.7 before measuring stretches the shape: 6.5 pixels to
                        // each side, but 6.5 / 0.7, about 9.3, up and down.
                        return length(V2{q.x, q.y * 0.7f}) - 6.5f;
                    },
                    ink);
                c.fill([&](V2 p) { return circle(p, eye + V2{-2, -3}, 2.2f); }, hex(0xFFFFFF));
                break;
        }
        // Brows and cheeks.
        c.fill(
            [&](V2 p) {
                return arc(p, eye + V2{0, 6}, 19, -kPi * 0.66f, -kPi * 0.34f, 4);
            },
            shade(a.hair, 0.8f));
        // At 35 percent opacity the blush tints the skin instead of replacing it, so it suits each
        // skin tone.
        c.fill([&](V2 p) { return circle(p, kHead + V2{side * 36, 22}, 9); }, hex(0xFF7A7A, 0.35f));
    }
    switch (a.mouth) {
        case Mouth::Smile:
            c.fill(
                [](V2 p) {
                    // Positive angles lie below the centre, so this arc curves like a smile.
                    return arc(p, kHead + V2{0, 12}, 18, kPi * 0.2f, kPi * 0.8f, 5);
                },
                ink);
            break;
        case Mouth::Open:
            c.fill(
                [](V2 p) {
                    // The second term is negative below y = 138, which leaves the lower half of
                    // the disc.
                    return intersect(circle(p, kHead + V2{0, 20}, 16), -(p.y - (kHead.y + 20)));
                },
                hex(0x7A1E2C));
            c.fill(
                [](V2 p) {
                    // The tongue is cut by a circle one pixel smaller than the mouth, so a dark
                    // rim stays visible beneath it.
                    return intersect(circle(p, kHead + V2{0, 30}, 8),
                                     circle(p, kHead + V2{0, 20}, 15));
                },
                hex(0xFF7F8F));
            break;
        case Mouth::Grin:
            c.fill(
                [](V2 p) {
                    // The centre is shifted 6 pixels right and the angles are uneven, which makes
                    // the grin lopsided.
                    return arc(p, kHead + V2{6, 16}, 13, kPi * 0.15f, kPi * 0.75f, 5);
                },
                ink);
            break;
    }
    if (a.glasses) {
        const Color frame = hex(0x222031);
        for (float side : {-1.0f, 1.0f})
            c.fill([&](V2 p) { return ring(p, kHead + V2{side * 21, 2}, 13, 17.5f); }, frame);
        // The bridge runs from x = 123 to 133 and so overlaps both rings, whose inner sides end at
        // 124.5 and 131.5.
        c.fill([](V2 p) { return segment(p, kHead + V2{-5, 0}, kHead + V2{5, 0}, 4); }, frame);
    }
}

// The body extends to y = 318, well past the canvas, so its lower rounded corners never show.
void drawShoulders(Canvas& c, Color shirt) {
    c.fill([](V2 p) { return roundedRect(p, 40, 178, 176, 140, 70); }, shirt);
    c.fill(
        [](V2 p) {
            // The lower half of a disc slightly wider than the neck. After drawFace paints the
            // neck, a thin darker rim remains as the collar.
            return intersect(circle(p, {128, 176}, 24), -(p.y - 178));
        },
        shade(shirt, 0.8f));
}

// The calls run from back to front and can't be reordered freely: shoulders hide back hair, the
// neck hides the collar, and front hair lies over the features.
Canvas drawAvatar(const Avatar& a) {
    Canvas c(kAvatarSize, kAvatarSize);
    c.paint([](V2 p) { return circle(p, kMid, 128); },
            [&](V2 p) {
                return mix(shade(a.background, 1.12f), shade(a.background, 0.9f),
                           p.y / kAvatarSize);
            });
    drawBackHair(c, a);
    drawShoulders(c, a.shirt);
    drawFace(c, a);
    drawFeatures(c, a);
    drawFrontHair(c, a);
    // The shirt and some hair spill outside the background disc, so the finished picture is cut to
    // the same circle.
    c.clipTo(shapeMask(kAvatarSize, kAvatarSize, [](V2 p) { return circle(p, kMid, 128); }));
    return c;
}

// Skin tones from light to deep.
const unsigned kSkin[] = {0xFFE0C4, 0xF6C9A0, 0xE3A877, 0xC68658, 0x8D5A3B, 0x5E3A26};

// A row's position becomes the number in its file name. Each hair style appears once. The two
// trailing flags are glasses and earrings, so "false, true" means earrings alone.
std::vector<Avatar> firstList() {
    return {
        {hex(0x7FC8F8), hex(kSkin[1]), hex(0x3B2416), hex(0xF25C54), Hair::Short, Eyes::Dots,
         Mouth::Smile},
        {hex(0xFFB5C2), hex(kSkin[0]), hex(0xE8A33D), hex(0x6C5CE7), Hair::Long, Eyes::Happy,
         Mouth::Open, false, true},
        {hex(0xA5E6BA), hex(kSkin[3]), hex(0x1E1E24), hex(0xFFB400), Hair::Curly, Eyes::Dots,
         Mouth::Grin},
        {hex(0xFFD27F), hex(kSkin[2]), hex(0x6B3E26), hex(0x2EC4B6), Hair::Bun, Eyes::Ovals,
         Mouth::Smile, true},
        {hex(0xC3B1E1), hex(kSkin[4]), hex(0x151515), hex(0xFF6B35), Hair::Spiky, Eyes::Dots,
         Mouth::Open},
        {hex(0xF7A072), hex(kSkin[0]), hex(0xB8452E), hex(0x3D5A80), Hair::Bob, Eyes::Happy,
         Mouth::Smile},
        {hex(0x9ED8DB), hex(kSkin[5]), hex(0x2A1A12), hex(0xE63946), Hair::Ponytail, Eyes::Ovals,
         Mouth::Grin, false, true},
        {hex(0xE9C46A), hex(kSkin[2]), hex(0x4A3020), hex(0x264653), Hair::Beard, Eyes::Dots,
         Mouth::Smile, true},
        {hex(0x90BE6D), hex(kSkin[1]), hex(0xD4A017), hex(0x8338EC), Hair::Quiff, Eyes::Happy,
         Mouth::Grin},
        {hex(0xF28482), hex(kSkin[3]), hex(0x3A2618), hex(0x43AA8B), Hair::SidePart, Eyes::Ovals,
         Mouth::Open},
    };
}

// Also uses each hair style once, but with other colours and faces, so both lists can be told
// apart in play.
std::vector<Avatar> secondList() {
    return {
        {hex(0xFFC6A5), hex(kSkin[4]), hex(0x1B1B1B), hex(0x118AB2), Hair::Curly, Eyes::Happy,
         Mouth::Smile, false, true},
        {hex(0x8ECAE6), hex(kSkin[1]), hex(0x9C5A2E), hex(0xFB8500), Hair::SidePart, Eyes::Dots,
         Mouth::Grin, true},
        {hex(0xB9FBC0), hex(kSkin[0]), hex(0x2D1E12), hex(0xEF476F), Hair::Ponytail, Eyes::Dots,
         Mouth::Open},
        {hex(0xFDE68A), hex(kSkin[5]), hex(0x111111), hex(0x7B2CBF), Hair::Quiff, Eyes::Ovals,
         Mouth::Smile},
        {hex(0xCDB4DB), hex(kSkin[2]), hex(0xF2C14E), hex(0x06D6A0), Hair::Long, Eyes::Dots,
         Mouth::Smile, true},
        {hex(0xA0C4FF), hex(kSkin[3]), hex(0x5A3A22), hex(0xFFD166), Hair::Short, Eyes::Happy,
         Mouth::Open},
        {hex(0xFFADAD), hex(kSkin[1]), hex(0x6D2E46), hex(0x2B9348), Hair::Bun, Eyes::Dots,
         Mouth::Grin, false, true},
        {hex(0x9BF6FF), hex(kSkin[0]), hex(0xC9A227), hex(0xD62828), Hair::Beard, Eyes::Happy,
         Mouth::Smile},
        {hex(0xFFD6A5), hex(kSkin[4]), hex(0x3C2A21), hex(0x4361EE), Hair::Bob, Eyes::Ovals,
         Mouth::Grin, true},
        {hex(0xBDE0FE), hex(kSkin[2]), hex(0xE76F51), hex(0x2A9D8F), Hair::Spiky, Eyes::Happy,
         Mouth::Open},
    };
}

// Follows the same layering as drawAvatar: the head is painted after the neck, antenna and ears so
// that it hides where they join.
Canvas drawRobot() {
    Canvas c(kAvatarSize, kAvatarSize);
    c.paint([](V2 p) { return circle(p, kMid, 128); },
            [](V2 p) { return mix(hex(0x6FD3C7), hex(0x3A9E9A), p.y / kAvatarSize); });
    const Color metal = hex(0xDCE6F0), metalDark = hex(0x9AAABB), visor = hex(0x243447);
    // Body and neck.
    c.fill([](V2 p) { return roundedRect(p, 52, 190, 152, 120, 40); }, hex(0xF4A259));
    c.fill([](V2 p) { return circle(p, {128, 222}, 12); }, hex(0xFFE08A));
    c.fill([](V2 p) { return roundedRect(p, 108, 170, 40, 30, 6); }, metalDark);
    // Antenna.
    c.fill([](V2 p) { return segment(p, {128, 58}, {128, 30}, 6); }, metalDark);
    c.fill([](V2 p) { return circle(p, {128, 28}, 11); }, hex(0xFF5A5F));
    c.fill([](V2 p) { return circle(p, {124, 24}, 3.5f); }, hex(0xFFC2C4));
    // Ears and head.
    for (float side : {-1.0f, 1.0f})
        c.fill([&](V2 p) { return roundedRect(p, 128 + side * 86 - 12, 96, 24, 48, 10); },
               metalDark);
    c.paint([](V2 p) { return roundedRect(p, 50, 56, 156, 124, 34); },
            [&](V2 p) { return mix(metal, shade(metal, 0.86f), (p.y - 56) / 124); });
    // Visor with glowing eyes and a smiling light bar.
    c.fill([](V2 p) { return roundedRect(p, 70, 80, 116, 64, 24); }, visor);
    for (float side : {-1.0f, 1.0f}) {
        V2 eye{128 + side * 28, 106};
        // A faint disc of radius 16 under the solid one of radius 10 leaves a 6-pixel halo that
        // reads as glow.
        c.fill([&](V2 p) { return circle(p, eye, 16); }, hex(0x4DE8FF, 0.25f));
        c.fill([&](V2 p) { return circle(p, eye, 10); }, hex(0x7DF3FF));
        c.fill([&](V2 p) { return circle(p, eye + V2{-3, -3}, 3.5f); }, hex(0xFFFFFF));
    }
    c.fill([](V2 p) { return arc(p, {128, 116}, 18, kPi * 0.25f, kPi * 0.75f, 5); }, hex(0x7DF3FF));
    // Bolts.
    for (float x : {64.0f, 192.0f}) c.fill([&](V2 p) { return circle(p, {x, 166}, 4); }, metalDark);
    c.clipTo(shapeMask(kAvatarSize, kAvatarSize, [](V2 p) { return circle(p, kMid, 128); }));
    return c;
}

}  // namespace

// Indexes both tables without a bounds check, so each must hold at least kAvatarsPerList rows.
// Extra rows would be ignored.
void addAvatarPictures(PictureList& out) {
    auto first = firstList(), second = secondList();
    for (int i = 0; i < kAvatarsPerList; ++i)
        out.push_back({"Pictures/Character" + std::to_string(i) + ".png", drawAvatar(first[i]), 0});
    for (int i = 0; i < kAvatarsPerList; ++i)
        out.push_back(
            {"Pictures/CharacterB" + std::to_string(i) + ".png", drawAvatar(second[i]), 0});
    out.push_back({"Pictures/Computer.png", drawRobot(), 0});
}

}  // namespace ts::artgen
