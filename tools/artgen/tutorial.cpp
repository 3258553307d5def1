#include "tutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board.h"
#include "brass.h"
#include "compose.h"
#include "hand.h"
#include "shapes.h"
#include "text.h"
#include "wood.h"

namespace ts::artgen {

namespace {

constexpr float kW = kTutorialWidth, kH = kTutorialHeight;
constexpr float kMarbleRadius = 0.055f, kStrikerRadius = 0.075f;  // world units, as in the match
constexpr float kBaseLine = -0.841f;
constexpr float kInset = 8, kCorner = 30;  // the card's margin for its shadow, and its corners
const char* const kOwnMarble = "Pictures/Marble1.png";
const char* const kOtherMarble = "Pictures/Marble2.png";
const char* const kStriker = "Pictures/Striker0.png";

// A window onto the board: the world point at the picture's centre and the zoom.
struct View {
    V2 centre;
    float ppu;
    V2 at(float x, float y) const {
        return {kW / 2 + (x - centre.x) * ppu, kH / 2 - (y - centre.y) * ppu};
    }
    float px(float worldLength) const { return worldLength * ppu; }
};

Canvas boardView(const PictureList& pictures, const View& view) {
    Canvas c(kTutorialWidth, kTutorialHeight);
    const float size = 2 * kBoardExtent * view.ppu;
    const V2 topLeft = view.at(-kBoardExtent, kBoardExtent);
    c.drawScaled(pictureNamed(pictures, "Pictures/Board.png"), topLeft.x, topLeft.y, size, size);
    return c;
}

void piece(Canvas& c, const PictureList& pictures, const View& view, const std::string& picture,
           float x, float y) {
    const float r = view.px(picture == kStriker ? kStrikerRadius : kMarbleRadius);
    drawPiece(c, pictures, picture, view.at(x, y), r, V2{0.2f, 0.28f} * r);
}

// The walnut ledge beside the board where the slider and the tray sit, from `top` down.
void ledge(Canvas& c, float top) {
    c.paint([&](V2 p) { return -(p.y - top); }, [](V2 p) { return tableAt(p, 120.0f); });
    c.fill([&](V2 p) { return std::fabs(p.y - top - 3.0f) - 3.0f; }, brass(0.75f));
    c.paint([&](V2 p) { return -(p.y - top - 6.0f); },
            [&](V2 p) { return hex(0x000000, 0.35f * smoothstep(top + 26.0f, top + 6.0f, p.y)); });
}

// Distance to a dashed stroke from a to b: dashes of `dash` pixels with `gap` between them.
float dashed(V2 p, V2 a, V2 b, float width, float dash, float gap) {
    V2 ab = b - a;
    float len = length(ab);
    V2 dir = ab * (1.0f / len);
    float t = std::clamp(dot(p - a, dir), 0.0f, len);
    float start = std::floor(t / (dash + gap)) * (dash + gap);
    return segment(p, a + dir * start, a + dir * std::min(start + dash, len), width);
}

// A small chevron pointing along `dir` (unit), for showing which way something moves.
float chevron(V2 p, V2 at, V2 dir, float size, float width) {
    V2 back = at - dir * size, side{-dir.y * size, dir.x * size};
    return unite(segment(p, back + side, at, width), segment(p, back - side, at, width));
}

// Rounds the scene's corners, sets it on a soft shadow and rims it with a thin brass line.
Canvas framed(Canvas scene) {
    const float w = kW - 2 * kInset, h = kH - 2 * kInset;
    auto card = [=](V2 p) { return roundedRect(p, kInset, kInset, w, h, kCorner); };
    scene.clipTo(shapeMask(kTutorialWidth, kTutorialHeight, card));
    Canvas c(kTutorialWidth, kTutorialHeight);
    c.fill([&](V2 p) { return card(p - V2{0, 4}) + 1.0f; }, hex(0x2A160A, 0.45f), 8.0f);
    c.drawScaled(scene, 0, 0, kW, kH);
    c.paint([&](V2 p) { return std::fabs(card(p)) - 2.0f; },
            [&](V2 p) { return brass(1.0f - (p.y - kInset) / h); });
    return c;
}

// Place: slide the striker along the base line with the slider under the board.
Canvas placeStep(const PictureList& pictures) {
    const View view{{0.0f, -0.6f}, 270.0f};
    Canvas c = boardView(pictures, view);
    // The rack in the centre circle, both sets mixed.
    for (const RackSpot& spot : rackDiamond()) {
        V2 at = V2{0, 0.02f} + V2{spot.offset.x, -spot.offset.y} * (2 * kMarbleRadius + 0.002f);
        piece(c, pictures, view, spot.secondSet ? kOtherMarble : kOwnMarble, at.x, at.y);
    }

    // Where the striker was, faded, and where it is now.
    const float from = -0.3f, to = 0.22f;
    const float r = view.px(kStrikerRadius);
    const V2 ghost = view.at(from, kBaseLine);
    c.drawScaled(pictureNamed(pictures, kStriker), ghost.x - r, ghost.y - r, 2 * r, 2 * r, 0.35f);
    piece(c, pictures, view, kStriker, to, kBaseLine);
    const V2 a = view.at(from + 0.12f, kBaseLine), b = view.at(to - 0.12f, kBaseLine);
    c.fill([&](V2 p) { return dashed(p, a, b, 5.0f, 12.0f, 9.0f); }, hex(0xFFFFFF, 0.9f));
    c.fill(
        [&](V2 p) {
            return chevron(p, b + V2{6, 0}, {1, 0}, 11.0f, 5.0f);
        },
        hex(0xFFFFFF, 0.9f));

    // The slider: a dark track with the striker as its knob, right under the striker.
    const float top = 397.0f, trackY = 452.0f;
    ledge(c, top);
    const float left = view.at(-0.72f, 0).x, right = view.at(0.72f, 0).x;
    c.fill([&](V2 p) { return roundedRect(p, left, trackY - 13, right - left, 26, 13); },
           hex(0x000000, 0.45f));
    c.fill([&](V2 p) { return roundedRect(p, left, trackY - 13, right - left, 6, 3); },
           hex(0x000000, 0.25f));
    const V2 knob{view.at(to, 0).x, trackY};
    for (float side : {-1.0f, 1.0f})
        c.fill(
            [&](V2 p) {
                return chevron(p, knob + V2{side * 58, 0}, {side, 0}, 10.0f, 5.0f);
            },
            hex(0xFFE7A8));
    drawPiece(c, pictures, kStriker, knob, 36.0f, {5, 7});
    drawTouch(c, knob + V2{4, 4}, 30.0f);
    drawHand(c, knob + V2{4, 4}, 0.55f, -0.32f);
    return framed(std::move(c));
}

// Aim: drag back from the striker; the arrow points the other way and the ring shows the power.
Canvas aimStep(const PictureList& pictures) {
    const View view{{0.05f, -0.46f}, 400.0f};
    Canvas c = boardView(pictures, view);
    piece(c, pictures, view, kOwnMarble, -0.4f, -0.38f);
    piece(c, pictures, view, kOtherMarble, -0.16f, -0.14f);
    piece(c, pictures, view, kOwnMarble, 0.32f, -0.12f);
    piece(c, pictures, view, kOtherMarble, 0.05f, -0.02f);

    const V2 striker = view.at(0.1f, kBaseLine);
    const V2 target = view.at(-0.4f, -0.38f);
    V2 dir = target - striker;
    dir = dir * (1.0f / length(dir));
    const float angle = std::atan2(dir.y, dir.x);
    const float ringRadius = view.px(0.27f);

    const Canvas& power = pictureNamed(pictures, "Pictures/PowerCircle.png");
    c.drawTransformed(power, striker, 2 * ringRadius / power.width(), 0.0f,
                      {0.55f, 1.0f, 0.62f, 1.0f});
    piece(c, pictures, view, kStriker, 0.1f, kBaseLine);
    const Canvas& arrow = pictureNamed(pictures, "Pictures/Arrow.png");
    const float arrowLength = view.px(0.34f);
    const float strikerR = view.px(kStrikerRadius);
    c.drawTransformed(arrow, striker + dir * (strikerR + 6 + arrowLength / 2),
                      arrowLength / arrow.width(), angle, {0.36f, 0.9f, 0.45f, 1.0f});

    // The finger pulled back from the striker, the drag drawn as a dashed line.
    const V2 finger = striker - dir * (ringRadius * 0.78f);
    c.fill([&](V2 p) { return dashed(p, striker - dir * (strikerR + 4), finger, 5, 11, 8); },
           hex(0xFFFFFF, 0.9f));
    drawTouch(c, finger, 32.0f);
    drawHand(c, finger, 0.58f, -1.05f);  // from the right, so the whole hand shows
    return framed(std::move(c));
}

// Release: the striker runs, knocks your marble into a hole, and it joins your tray.
Canvas sinkStep(const PictureList& pictures) {
    const View view{{0.47f, 0.56f}, 470.0f};
    Canvas c = boardView(pictures, view);
    piece(c, pictures, view, kOtherMarble, 0.22f, 0.78f);
    piece(c, pictures, view, kOtherMarble, 0.7f, 0.3f);

    // The striker's run, ending where it struck the marble.
    const V2 hitAt{0.5f, 0.5f}, hole{kHoleCentre, kHoleCentre};
    const V2 runFrom = view.at(0.25f, 0.22f), runTo = view.at(0.4f, 0.4f);
    for (float k : {-1.0f, 0.0f, 1.0f}) {
        V2 side = V2{0.7f, 0.7f} * (k * 16.0f);
        c.fill([&](V2 p) { return segment(p, runFrom + side * 0.6f, runTo + side, 5.0f); },
               hex(0xFFFFFF, k == 0 ? 0.7f : 0.45f));
    }
    piece(c, pictures, view, kStriker, 0.42f, 0.42f);

    // The marble's path to the hole, faded copies behind it, the last one dropping in.
    for (int i = 0; i < 3; ++i) {
        float t = i / 3.0f;
        V2 w = hitAt + (hole - hitAt) * (t * 0.75f);
        V2 at = view.at(w.x, w.y);
        float r = view.px(kMarbleRadius);
        c.drawScaled(pictureNamed(pictures, kOwnMarble), at.x - r, at.y - r, 2 * r, 2 * r,
                     0.2f + 0.2f * i);
    }
    const V2 drop = view.at(hole.x - 0.015f, hole.y - 0.015f);
    const float dropR = view.px(kMarbleRadius) * 0.8f;
    c.drawScaled(pictureNamed(pictures, kOwnMarble), drop.x - dropR, drop.y - dropR, 2 * dropR,
                 2 * dropR);
    c.fill([&](V2 p) { return circle(p, drop, dropR); }, hex(0x000000, 0.3f));
    const V2 spark = view.at(hitAt.x - 0.04f, hitAt.y - 0.04f);
    for (int i = 0; i < 6; ++i) {
        V2 d = rotate({1, 0}, -2.4f + i * 0.35f);
        c.fill([&](V2 p) { return segment(p, spark + d * 10.0f, spark + d * 22.0f, 4.0f); },
               hex(0xFFF3B0, 0.95f));
    }

    // Your tray: the marble just sunk lands next to the one already there, with a glow.
    const float top = 398.0f;
    ledge(c, top);
    const Canvas& tray = pictureNamed(pictures, "Pictures/Tray.png");
    const float tw = 440, th = tw * tray.height() / tray.width(), tx = 30, ty = top + 18;
    c.drawScaled(tray, tx, ty, tw, th);
    const float pitch = tw * 50.0f / tray.width(), mr = pitch * 0.46f;
    const float rowY = ty + th * 46.0f / tray.height();
    const V2 newest{tx + tw * 40.0f / tray.width() + pitch, rowY};
    c.fill([&](V2 p) { return circle(p, newest, mr + 12); }, hex(0xFFE08A, 0.35f), 10.0f);
    for (int i = 0; i < 2; ++i)
        drawPiece(c, pictures, kOwnMarble, {newest.x - (1 - i) * pitch, rowY}, mr, {2, 3});
    c.fill([&](V2 p) { return ring(p, newest, mr + 2, mr + 5); }, hex(0xFFE08A));
    return framed(std::move(c));
}

Canvas trophy() {
    Canvas c(220, 260);
    auto cup = [](V2 p) {
        float bowl = intersect(circle(p, {110, 36}, 92), roundedRect(p, 18, 10, 184, 150, 8));
        return unite(bowl, roundedRect(p, 94, 120, 32, 60, 6));
    };
    auto handles = [](V2 p) {
        return unite(ring(p, {30, 64}, 18, 28), ring(p, {190, 64}, 18, 28));
    };
    auto base = [](V2 p) {
        return unite(roundedRect(p, 62, 176, 96, 22, 6), roundedRect(p, 44, 196, 132, 40, 10));
    };
    auto shine = [](V2 p) { return brass(0.95f - 0.8f * std::fabs(p.x - 78.0f) / 110.0f); };
    c.fill([&](V2 p) { return unite(unite(cup(p), handles(p)), base(p)) - 4.0f; }, hex(0x5A3A12));
    c.paint(handles, shine);
    c.paint(base, shine);
    c.paint(cup, shine);
    c.fill([](V2 p) { return roundedRect(p, 40, 18, 20, 90, 10); }, hex(0xFFFFFF, 0.35f));
    c.fill([](V2 p) { return roundedRect(p, 60, 203, 100, 26, 6); }, hex(0x5A3A12));
    Mask nine = renderText("9", FontFace::Bold, 84, 0);
    c.stamp(nine, 110 - nine.width / 2 + 2, 70 - nine.height / 2 + 3,
            [](V2) { return hex(0x7A4E0E, 0.8f); });
    c.stamp(nine, 110 - nine.width / 2, 70 - nine.height / 2, [](V2) { return hex(0xFFF6D8); });
    return c;
}

// Nine of your marbles in the tray win the match.
Canvas winStep(const PictureList& pictures) {
    Canvas c(kTutorialWidth, kTutorialHeight);
    c.paint([](V2) { return -1e4f; },
            [](V2 p) {
                Color table = tableAt(p, 150.0f);
                V2 d = p - V2{kW / 2, 190};
                float glow = clamp01(1.0f - length(d) / 330.0f);
                float rays = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * 12.0f);
                Color warm = mix(hex(0xFFB347), hex(0xFFE7A0), rays * 0.6f);
                return mix(table, warm, glow * glow * (0.75f + 0.15f * rays));
            });
    const Canvas& coin = pictureNamed(pictures, "Pictures/Coin.png");
    const float coins[][3] = {{96, 110, 0.55f},  {498, 96, 0.5f}, {150, 250, 0.38f},
                              {460, 260, 0.42f}, {60, 300, 0.3f}, {540, 320, 0.32f}};
    for (const auto& k : coins) c.drawTransformed(coin, {k[0], k[1]}, k[2], k[0] * 0.01f);
    Canvas cup = trophy();
    c.fill(
        [](V2 p) {
            return circle(p, {kW / 2 + 4, 330}, 70) + 10.0f;
        },
        hex(0x000000, 0.25f), 30.0f);
    c.drawScaled(cup, kW / 2 - 99, 60, 198, 234);

    const Canvas& tray = pictureNamed(pictures, "Pictures/Tray.png");
    const float tw = 540, th = tw * tray.height() / tray.width(), tx = (kW - tw) / 2, ty = 372;
    c.drawScaled(tray, tx, ty, tw, th);
    const float pitch = tw * 52.0f / tray.width(), mr = pitch * 0.45f;
    const float rowY = ty + th * 46.0f / tray.height();
    const float first = tx + tw * 48.0f / tray.width();
    for (int i = 0; i < 9; ++i)
        drawPiece(c, pictures, kOwnMarble, {first + i * pitch, rowY}, mr, {2, 3});
    return framed(std::move(c));
}

}  // namespace

void addTutorialPictures(PictureList& out) {
    Canvas steps[] = {placeStep(out), aimStep(out), sinkStep(out), winStep(out)};
    for (int i = 0; i < 4; ++i)
        out.push_back(
            {"Pictures/Tutorial" + std::to_string(i + 1) + ".png", std::move(steps[i]), 0});
}

}  // namespace ts::artgen
