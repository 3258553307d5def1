#include "home.h"

#include <cmath>

#include "board.h"
#include "brass.h"
#include "compose.h"
#include "shapes.h"
#include "wood.h"

namespace ts::artgen {

namespace {

constexpr float kW = kScreenPictureWidth, kH = kScreenPictureHeight;

// A brass strip inset from the picture's edges, with a rivet at each corner.
void brassTrim(Canvas& c, float inset, float width) {
    auto strip = [=](V2 p) {
        return std::fabs(roundedRect(p, inset, inset, kW - 2 * inset, kH - 2 * inset, 26)) -
               width / 2;
    };
    c.fill([&](V2 p) { return strip(p - V2{0, 3}); }, hex(0x120804, 0.5f), 4.0f);
    c.paint(strip, [&](V2 p) {
        // Across the strip: bright along its middle, darker at its edges.
        float d = std::fabs(roundedRect(p, inset, inset, kW - 2 * inset, kH - 2 * inset, 26));
        return brass(0.9f - 0.7f * d / (width / 2) - 0.15f * p.y / kH);
    });
    for (float x : {inset + 22, kW - inset - 22})
        for (float y : {inset + 22, kH - inset - 22}) {
            V2 at{x, y};
            c.fill([&](V2 p) { return circle(p, at + V2{1, 2}, 8); }, hex(0x120804, 0.5f), 2.0f);
            c.paint([&](V2 p) { return circle(p, at, 8); },
                    [&](V2 p) { return brass(0.6f - (p.x - at.x + p.y - at.y) / 16); });
        }
}

// The walnut table under a warm light, a corner of the board and both sets of marbles.
Canvas homeBackground(const PictureList& pictures) {
    Canvas c(kScreenPictureWidth, kScreenPictureHeight);
    c.paint(
        [](V2) { return -1e4f; },
        [](V2 p) {
            Color table = tableAt(p, 120.0f);
            float light = 1.1f - 0.55f * smoothstep(250.0f, 900.0f, length(p - V2{kW / 2, 470}));
            return shade(table, light);
        });

    // The board's corner comes in at the bottom left, turned a little.
    const Canvas& board = pictureNamed(pictures, "Pictures/Board.png");
    const V2 boardAt{-60, 1420};
    Canvas shadowed(kScreenPictureWidth, kScreenPictureHeight);
    shadowed.drawTransformed(board, boardAt, 0.7f, -0.3f);
    Mask shadow(kScreenPictureWidth, kScreenPictureHeight);
    for (int y = 0; y < shadow.height; ++y)
        for (int x = 0; x < shadow.width; ++x) shadow.ref(x, y) = shadowed.at(x, y).a;
    c.stamp(shadow, 14, 22, [](V2) { return hex(0x0A0502, 0.45f); });
    c.drawScaled(shadowed, 0, 0, kW, kH);

    // Marbles as if left on the table: the ivory set up top, the dark set low on the right.
    struct Scattered {
        const char* picture;
        float x, y, radius;
    };
    const Scattered pieces[] = {
        {"Pictures/Marble1.png", 96, 250, 30},    {"Pictures/Marble1.png", 152, 214, 30},
        {"Pictures/Marble1.png", 70, 318, 30},    {"Pictures/Marble2.png", 640, 180, 30},
        {"Pictures/Marble2.png", 600, 1090, 30},  {"Pictures/Marble2.png", 650, 1034, 30},
        {"Pictures/Marble2.png", 560, 1150, 30},  {"Pictures/Marble1.png", 648, 1160, 30},
        {"Pictures/Striker6.png", 250, 1150, 40}, {"Pictures/Marble1.png", 150, 1050, 30},
        {"Pictures/Marble2.png", 330, 1215, 30},
    };
    for (const Scattered& s : pieces)
        drawPiece(c, pictures, s.picture, {s.x, s.y}, s.radius, {6, 9});

    brassTrim(c, 14, 10);
    return c;
}

// A raised plate with a medallion on the left; the code writes the caption on the right.
template <class Medallion>
Canvas playButton(Color top, Color bottom, Color edge, Medallion medallion) {
    const float w = kPlayButtonWidth, h = kPlayButtonHeight, r = 52;
    Canvas c(kPlayButtonWidth, kPlayButtonHeight);
    c.fill([&](V2 p) { return roundedRect(p, 6, 18, w - 12, h - 20, r); }, hex(0x120804, 0.45f),
           10.0f);
    c.fill([&](V2 p) { return roundedRect(p, 4, 14, w - 8, h - 22, r); }, edge);
    c.paint([&](V2 p) { return roundedRect(p, 4, 4, w - 8, h - 22, r); },
            [&](V2 p) { return brass(1.0f - p.y / h); });
    c.paint([&](V2 p) { return roundedRect(p, 10, 10, w - 20, h - 34, r - 6); },
            [&](V2 p) { return mix(top, bottom, clamp01((p.y - 10) / (h - 34))); });
    c.fill([&](V2 p) { return roundedRect(p, 24, 14, w - 48, 60, 30); }, hex(0xFFFFFF, 0.18f),
           3.0f);
    // Medallion: a brass ring around the picture.
    const V2 centre{108, (h - 12) / 2};
    c.fill([&](V2 p) { return circle(p, centre + V2{0, 4}, 82); }, hex(0x120804, 0.35f), 6.0f);
    c.paint([&](V2 p) { return circle(p, centre, 82); },
            [&](V2 p) { return brass(0.55f - (p.x - centre.x + p.y - centre.y) / 164); });
    medallion(c, centre, 72.0f);
    return c;
}

void avatarIn(Canvas& c, const Canvas& avatar, V2 centre, float radius) {
    c.drawScaled(avatar, centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
}

Canvas characterFrame() {
    const float s = kCharacterFrameSize, m = s / 2, open = kCharacterFrameOpening / 2.0f;
    Canvas c(kCharacterFrameSize, kCharacterFrameSize);
    const V2 centre{m, m};
    c.fill(
        [&](V2 p) {
            return ring(p, centre + V2{0, 4}, open - 2, m - 2);
        },
        hex(0x120804, 0.45f), 6.0f);
    c.paint([&](V2 p) { return ring(p, centre, open - 1, m - 4); },
            [&](V2 p) {
                V2 d = p - centre;
                float lit = 0.5f - (d.x + d.y) / (1.5f * m);
                // Two bright beads along the ring, like a turned brass bezel.
                float rr = length(d);
                float bead = smoothstep(4.0f, 0.0f, std::fabs(rr - (m - 14)));
                float inner = smoothstep(3.0f, 0.0f, std::fabs(rr - (open + 5)));
                return brass(lit + 0.3f * bead + 0.2f * inner);
            });
    // A thin dark seam around the opening, so the picture sits inside the bezel.
    c.fill([&](V2 p) { return ring(p, centre, open - 1, open + 1.5f); }, hex(0x3A2414, 0.8f));
    return c;
}

// The update panel's picture: a phone with the board on its screen and a green arrow badge.
Canvas updateArt(const PictureList& pictures) {
    Canvas c(320, 240);
    c.fill([](V2 p) { return roundedRect(p, 80, 20, 112, 208, 20); }, hex(0x120804, 0.3f), 8.0f);
    c.fill([](V2 p) { return roundedRect(p, 76, 12, 112, 208, 20); }, hex(0x2A2D3A));
    c.fill([](V2 p) { return roundedRect(p, 84, 28, 96, 172, 8); }, hex(0x0E1018));
    c.drawScaled(pictureNamed(pictures, "Pictures/Board.png"), 86, 66, 92, 92);
    c.fill([](V2 p) { return roundedRect(p, 116, 18, 32, 5, 2.5f); }, hex(0x4A4F63));
    c.fill([](V2 p) { return circle(p, {132, 210}, 5); }, hex(0x4A4F63));
    const V2 badgeAt{208, 64};
    c.fill([&](V2 p) { return circle(p, badgeAt + V2{0, 4}, 42); }, hex(0x1E7A3A));
    c.paint([&](V2 p) { return circle(p, badgeAt, 42); },
            [&](V2 p) { return mix(hex(0x6EE07A), hex(0x35B24A), clamp01((p.y - 22) / 84)); });
    c.fill(
        [&](V2 p) {
            float shaft = segment(p, badgeAt + V2{0, 20}, badgeAt + V2{0, -6}, 12);
            float head =
                polygon(p, {badgeAt + V2{-20, -2}, badgeAt + V2{0, -24}, badgeAt + V2{20, -2}}) -
                1.5f;
            return unite(shaft, head);
        },
        hex(0xFFFFFF));
    return c;
}

// A heap of coins for the coin rewards and the not-enough-coins panel.
Canvas coinPile(const Canvas& coin) {
    Canvas c(240, 180);
    const float heap[][3] = {{70, 118, 0.62f}, {170, 120, 0.6f}, {120, 128, 0.66f},
                             {92, 78, 0.6f},   {150, 76, 0.62f}, {122, 44, 0.64f}};
    for (const auto& k : heap) {
        V2 at{k[0], k[1]};
        c.fill(
            [&](V2 p) {
                return circle(p, at + V2{4, 7}, 46 * k[2] * 1.05f);
            },
            hex(0x1A0F08, 0.35f), 6.0f);
        c.drawTransformed(coin, at, k[2], k[0] * 0.02f);
    }
    return c;
}

}  // namespace

void addHomePictures(PictureList& out) {
    const Canvas& computer = pictureNamed(out, "Pictures/Computer.png");
    const Canvas& player1 = pictureNamed(out, "Pictures/Character0.png");
    const Canvas& player2 = pictureNamed(out, "Pictures/CharacterB1.png");
    Canvas vsComputer =
        playButton(hex(0x5FD36E), hex(0x2E9A43), hex(0x1B5E2A),
                   [&](Canvas& c, V2 at, float r) { avatarIn(c, computer, at, r); });
    Canvas vsPlayer =
        playButton(hex(0xFFA24A), hex(0xE0612A), hex(0x8A3414), [&](Canvas& c, V2 at, float r) {
            // Two players side by side, the second one a little behind.
            c.fill([&](V2 p) { return circle(p, at, r); }, hex(0xFFE7C4));
            Canvas pair(256, 256);
            pair.drawScaled(player2, 92, 30, 156, 156);
            pair.drawScaled(player1, 8, 72, 176, 176);
            pair.clipTo(shapeMask(256, 256, [](V2 p) { return circle(p, {128, 128}, 127); }));
            avatarIn(c, pair, at, r);
        });
    Canvas background = homeBackground(out);
    Canvas frame = characterFrame();
    Canvas update = updateArt(out);
    Canvas coins = coinPile(pictureNamed(out, "Pictures/Coin.png"));
    out.push_back({"Pictures/HomeBackground.png", std::move(background), 0});
    out.push_back({"Pictures/PlayVsComputer.png", std::move(vsComputer), 0});
    out.push_back({"Pictures/PlayVsPlayer.png", std::move(vsPlayer), 0});
    out.push_back({"Pictures/CharacterFrame.png", std::move(frame), 0});
    out.push_back({"Pictures/UpdateArt.png", std::move(update), 0});
    out.push_back({"Pictures/CoinPile.png", std::move(coins), 0});
}

}  // namespace ts::artgen
