/*
 * Composes the share banner from pictures that already exist and hands it over together with the
 * logo. Control runs from background to board scene, logo, text and button, each painted over the
 * last. The board and pieces are looked up by name in the picture list, so they must have been
 * added before addBannerPictures is called.
 */
#include "banner.h"

#include <cmath>

#include "board.h"
#include "compose.h"
#include "pieces.h"
#include "shapes.h"
#include "text.h"

namespace ts::artgen {

namespace {

constexpr int kBannerWidth = 1024, kBannerHeight = 512;

void drawBackground(Canvas& c) {
    c.paint([](V2 p) { return roundedRect(p, 0, 0, kBannerWidth, kBannerHeight, 0); },
            [](V2 p) {
                // The glow is centred behind the upper right part and fades to nothing 700 pixels
                // away.
                V2 d = p - V2{700, 180};
                float glow = clamp01(1.0f - length(d) / 700.0f);
                // A whole number of waves around the circle gives 14 rays and no visible seam
                // where the angle jumps from pi to -pi.
                float rays = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * 14.0f);
                // Squaring keeps the bright area small: halfway out, glow is 0.5 but the mix is
                // only 0.25.
                Color base = mix(hex(0xB5391F), hex(0xFFB347), glow * glow);
                return mix(base, hex(0xFFE0A0), 0.08f * rays * glow);
            });
}

// A small board with pieces mid-game, tilted a little.
void drawBoardScene(Canvas& c, const PictureList& pictures) {
    // The pieces are painted on this separate canvas, so Board.png in the list stays empty of
    // them.
    Canvas scene = pictureNamed(pictures, "Pictures/Board.png");
    struct Piece {
        const char* picture;
        float x, y, radius;
    };
    const Piece pieces[] = {
        {"Pictures/Marble1.png", -0.05f, 0.08f, 0.055f},
        {"Pictures/Marble2.png", 0.07f, 0.0f, 0.055f},
        {"Pictures/Marble1.png", 0.0f, -0.1f, 0.055f},
        {"Pictures/Marble2.png", -0.14f, -0.03f, 0.055f},
        {"Pictures/Marble1.png", 0.45f, 0.5f, 0.055f},
        {"Pictures/Marble2.png", -0.6f, 0.3f, 0.055f},
        {"Pictures/Marble2.png", 0.83f, 0.82f, 0.055f},
        {"Pictures/Striker6.png", 0.2f, -0.84f, 0.075f},
    };
    // World units to board pixels: 1024 / 2.24 is about 457, so a marble of radius 0.055 becomes
    // about 25 pixels.
    const float ppu = kBoardSize / (2 * kBoardExtent);
    for (const Piece& piece : pieces) {
        V2 at = boardToPixel(piece.x, piece.y);
        drawPiece(scene, pictures, piece.picture, at, piece.radius * ppu, {6, 8});
    }
    const float side = 430, x = 44, y = 41;
    // The shadow is painted first and shifted down and right, so the board hides all but its edge.
    c.paint([&](V2 p) { return roundedRect(p, x + 6, y + 14, side, side, 30); },
            [](V2) { return hex(0x3A1206, 0.45f); }, 16.0f);
    c.drawScaled(scene, x, y, side, side);
}

}  // namespace

void addBannerPictures(PictureList& out) {
    Canvas logo = drawLogo();
    Canvas banner(kBannerWidth, kBannerHeight);
    drawBackground(banner);
    drawBoardScene(banner, out);
    // The logo's 3:1 shape is kept (516 by 172). Its middle is x = 748, which the text and button
    // below share.
    banner.drawScaled(logo, 490, 70, 516, 172);

    const char* invitation = "Flick, bank, pocket. Beat me!";
    int size = 36;
    while (size > 16 && textWidth(invitation, FontFace::Bold, size) > 480) --size;
    Mask line = renderText(invitation, FontFace::Bold, size, 6);
    int lx = 748 - line.width / 2, ly = 262;
    // A widened, blurred dark copy goes under the white text to keep it readable on the bright
    // glow.
    banner.stamp(blur(dilate(line, 2), 3), lx, ly + 3, [](V2) { return hex(0x4A1A08, 0.6f); });
    banner.stamp(line, lx, ly, [](V2) { return hex(0xFFFFFF); });

    // A "play" pill button to invite a tap.
    const float bw = 300, bh = 84, bx = 748 - bw / 2, by = 344;
    // A darker copy 6 pixels lower shows as the button's thick lower edge. The radius of 42 is
    // half the height, so the ends are round.
    banner.fill([&](V2 p) { return roundedRect(p, bx, by + 6, bw, bh, 42); }, hex(0x1E7A3A));
    banner.paint([&](V2 p) { return roundedRect(p, bx, by, bw, bh, 42); },
                 [&](V2 p) { return mix(hex(0x6EE07A), hex(0x35B24A), clamp01((p.y - by) / bh)); });
    Mask play = renderText("PLAY NOW", FontFace::Bold, 40, 0);
    banner.stamp(play, static_cast<int>(748 - play.width / 2),
                 static_cast<int>(by + (bh - play.height) / 2), [](V2) { return hex(0xFFFFFF); });

    // The logo is moved only now because the banner needed it above.
    out.push_back({"Pictures/Logo.png", std::move(logo), 0});
    out.push_back({"CompanyAssest/Banner.png", std::move(banner), 0});
}

}  // namespace ts::artgen
