/*
 * Draws round badges from glyphs written as functions: each takes a point in 96x96 pixel space, y
 * pointing down, and returns a distance that is negative inside the white shape. Glyphs are built
 * by uniting and subtracting basic shapes. badge paints one glyph over a coloured disc, and
 * addIconPictures runs it for each row of its table, appending the results in table order.
 */
#include "icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "shapes.h"

namespace ts::artgen {

namespace {

constexpr float kPi = 3.14159265f;
const V2 kC{48, 46};  // glyph centre; the badge's darker bottom edge sits below it
using Glyph = std::function<float(V2)>;

float back(V2 p) {
    float shaft = segment(p, {32, 46}, {66, 46}, 10);
    float up = segment(p, {31, 46}, {47, 30}, 10), down = segment(p, {31, 46}, {47, 62}, 10);
    return unite(shaft, unite(up, down));
}

// Eight teeth, as cos(8a) peaks eight times a turn. Scaling by 2.5 before the clamp flattens tips
// and gaps, and the radius swings between 18 and 28.
float gear(V2 p) {
    V2 d = p - kC;
    float a = std::atan2(d.y, d.x);
    float teeth = std::clamp(std::cos(8 * a) * 2.5f, -1.0f, 1.0f);
    float body = length(d) - (23.0f + 5.0f * teeth);
    // A radius that varies with the angle makes body steeper than a true distance; scaling by 0.8
    // offsets that and leaves the zero outline where it is.
    return subtract(body * 0.8f, circle(p, kC, 9));
}

float share(V2 p) {
    V2 a{60, 28}, b{34, 46}, c{60, 64};
    float links = unite(segment(p, a, b, 5), segment(p, b, c, 5));
    return unite(links, unite(circle(p, a, 9), unite(circle(p, b, 9), circle(p, c, 9))));
}

float closeCross(V2 p) {
    return unite(segment(p, {33, 31}, {63, 61}, 11), segment(p, {63, 31}, {33, 61}, 11));
}

float speaker(V2 p) {
    // Taking 1.5 off the distance grows the outline by that many pixels and rounds its corners.
    return polygon(p, {{22, 37}, {34, 37}, {49, 24}, {49, 68}, {34, 55}, {22, 55}}) - 1.5f;
}

float soundOn(V2 p) {
    // Angle 0 points right, so both waves open away from the speaker. With width 5 they cover
    // radii 8.5 to 13.5 and 18.5 to 23.5.
    float waves = unite(arc(p, {50, 46}, 11, -0.9f, 0.9f, 5), arc(p, {50, 46}, 21, -0.9f, 0.9f, 5));
    return unite(speaker(p), waves);
}

float soundOff(V2 p) {
    float cross = unite(segment(p, {58, 38}, {74, 54}, 6), segment(p, {74, 38}, {58, 54}, 6));
    return unite(speaker(p), cross);
}

float phone(V2 p) {
    float body = roundedRect(p, 36, 22, 24, 48, 6);
    float screen = roundedRect(p, 40, 28, 16, 32, 2);
    return subtract(body, screen);
}

float vibrateOn(V2 p) {
    float d = phone(p);
    for (float side : {-1.0f, 1.0f}) {
        float x0 = 48 + side * 18, x1 = 48 + side * 26;
        d = unite(d, segment(p, {x0, 34}, {x1, 40}, 4.5f));
        d = unite(d, segment(p, {x1, 40}, {x0, 46}, 4.5f));
        d = unite(d, segment(p, {x0, 46}, {x1, 52}, 4.5f));
        d = unite(d, segment(p, {x1, 52}, {x0, 58}, 4.5f));
    }
    return d;
}

float vibrateOff(V2 p) {
    float slash = segment(p, {26, 24}, {70, 68}, 6);
    // Cut the wide channel first, then lay the slash in it: widths 14 and 6 leave a 4-pixel gap on
    // either side. Cutting last would erase the slash too.
    return unite(subtract(phone(p), segment(p, {26, 24}, {70, 68}, 14)), slash);
}

float lock(V2 p) {
    float body = roundedRect(p, 28, 42, 40, 30, 7);
    // With y down, the angles from -pi to 0 pass over the top. The legs end at y = 44, 2 pixels
    // inside the body, so the parts join.
    float shackle =
        unite(arc(p, {48, 38}, 12, -kPi, 0, 7),
              unite(segment(p, {36, 38}, {36, 44}, 7), segment(p, {60, 38}, {60, 44}, 7)));
    float keyhole = unite(circle(p, {48, 53}, 4.5f), segment(p, {48, 53}, {48, 63}, 4));
    return unite(subtract(body, keyhole), shackle);
}

float play(V2 p) {
    return polygon(p, {{39, 29}, {66, 46}, {39, 63}}) - 3.0f;
}

float profile(V2 p) {
    float head = circle(p, {48, 34}, 12);
    float body = subtract(circle(p, {48, 80}, 26), roundedRect(p, 10, 72, 76, 30, 0));
    return unite(head, body);
}

// A shopping bag with a round handle.
float shop(V2 p) {
    float bag = roundedRect(p, 26, 38, 44, 34, 6);
    return unite(bag, arc(p, {48, 38}, 11, -kPi, 0, 6));
}

float moreGames(V2 p) {
    float d = 1e9f;
    for (float x : {27.0f, 51.0f})
        for (float y : {25.0f, 49.0f}) d = unite(d, roundedRect(p, x, y, 18, 18, 5));
    return d;
}

float rate(V2 p) {
    // The top point reaches 27 up but the lower ones only about 22 down, so the star's centre is
    // lowered by 2 to balance it.
    return polygon(p, starPoints(kC + V2{0, 2}, 5, 27, 12)) - 1.5f;
}

float privacy(V2 p) {
    float shield = polygon(p, {{48, 20}, {70, 28}, {68, 50}, {48, 72}, {28, 50}, {26, 28}}) - 2.0f;
    float tick = unite(segment(p, {38, 46}, {46, 54}, 6), segment(p, {46, 54}, {60, 38}, 6));
    return subtract(shield, tick);
}

// An arrow down into a tray: get the new version.
float update(V2 p) {
    float shaft = segment(p, {48, 22}, {48, 50}, 9);
    float head = polygon(p, {{34, 44}, {62, 44}, {48, 60}}) - 1.0f;
    float tray = unite(segment(p, {28, 58}, {28, 68}, 7),
                       unite(segment(p, {28, 68}, {68, 68}, 7), segment(p, {68, 58}, {68, 68}, 7)));
    return unite(unite(shaft, head), tray);
}

// A screen with a play mark: watch an ad.
float watchAd(V2 p) {
    float screen = subtract(roundedRect(p, 22, 26, 52, 38, 7), roundedRect(p, 28, 32, 40, 26, 3));
    float play = polygon(p, {{43, 38}, {55, 45}, {43, 52}}) - 0.5f;
    float stand = segment(p, {38, 70}, {58, 70}, 5);
    return unite(unite(screen, play), stand);
}

float check(V2 p) {
    return unite(segment(p, {30, 47}, {43, 60}, 11), segment(p, {43, 60}, {66, 33}, 11));
}

float edit(V2 p) {
    V2 a{62, 28}, b{34, 56};
    float body = segment(p, a, b, 12);
    float tip = polygon(p, {{29, 52}, {38, 61}, {25, 66}});
    return unite(subtract(body, segment(p, a + V2{-5, 5}, a + V2{-7, 7}, 3)), tip);
}

float add(V2 p) {
    return unite(segment(p, {48, 28}, {48, 64}, 11), segment(p, {30, 46}, {66, 46}, 11));
}

Canvas badge(Color colour, const Glyph& glyph) {
    Canvas c(96, 96);
    // Back to front: this dark disc sits 3 pixels lower than the main one, so only a crescent of
    // it shows at the bottom.
    c.fill([](V2 p) { return circle(p, {48, 49}, 44); }, shade(colour, 0.72f));
    c.paint(
        [](V2 p) {
            return circle(p, {48, 46}, 44);
        },
        [&](V2 p) { return mix(shade(colour, 1.12f), colour, clamp01((p.y - 4) / 84)); });
    // Sampling the glyph 2 pixels higher draws it 2 pixels lower, as a shadow; it must come before
    // the white glyph.
    c.fill([&](V2 p) { return glyph(p + V2{0, -2}); }, withAlpha(shade(colour, 0.7f), 0.5f));
    c.fill(glyph, hex(0xFFFFFF));
    return c;
}

}  // namespace

void addIconPictures(PictureList& out) {
    // A new icon needs a glyph function and a row here. The name becomes the file name, so it must
    // be unique or the later picture overwrites the earlier.
    const std::pair<const char*, std::pair<unsigned, Glyph>> icons[] = {
        {"IconBack", {0x4A90E2, back}},           {"IconSettings", {0x7D8CA3, gear}},
        {"IconShare", {0x2FB67F, share}},         {"IconClose", {0xEF5350, closeCross}},
        {"IconSoundOn", {0x26A69A, soundOn}},     {"IconSoundOff", {0x9AA0A6, soundOff}},
        {"IconVibrateOn", {0x8E6CEF, vibrateOn}}, {"IconVibrateOff", {0x9AA0A6, vibrateOff}},
        {"IconLock", {0xF2A93B, lock}},           {"IconPlay", {0x43C463, play}},
        {"IconProfile", {0x4A90E2, profile}},     {"IconShop", {0xE2574C, shop}},
        {"IconMoreGames", {0x8E6CEF, moreGames}}, {"IconRate", {0xF2A93B, rate}},
        {"IconPrivacy", {0x5C8DB8, privacy}},     {"IconUpdate", {0x2FB67F, update}},
        {"IconWatchAd", {0xE2574C, watchAd}},     {"IconCheck", {0x43C463, check}},
        {"IconEdit", {0x7D8CA3, edit}},           {"IconAdd", {0x43C463, add}},
    };
    for (const auto& [name, look] : icons)
        out.push_back(
            {std::string("Pictures/") + name + ".png", badge(hex(look.first), look.second), 0});
}

}  // namespace ts::artgen
