/*
 * Paints the ad layer from a snapshot of the overlay state, using nothing else but the painter's
 * size. Positions arrive as screen fractions and become pixels here, and most other measures are
 * derived from those, so the layout scales with the window. Nothing is kept between calls, and the
 * painting order alone decides what covers what.
 */
#include "engine/ads/ad_overlay_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/render/painter.h"

namespace ts {
namespace {

PixelRect toPixels(const ScreenRect& r, Vec2 screen) {
    return {r.x * screen.x, r.y * screen.y, r.w * screen.x, r.h * screen.y};
}

void drawBanner(Painter& p, const AdOverlayState& s, Vec2 screen) {
    PixelRect rect = toPixels(s.bannerRect, screen);
    p.fillRect(rect, Color::rgb(250, 246, 232));
    // The edge line lies inside the banner's last two pixels, so it does not spill beyond the
    // rectangle.
    p.fillRect({rect.x, rect.y + rect.h - 2, rect.w, 2}, Color::rgb(200, 190, 160));
    TextStyle tag{rect.h * 0.28f, Color::rgb(255, 255, 255), true, HAlign::Center, VAlign::Middle};
    PixelRect badge{rect.x + 6, rect.y + rect.h * 0.25f, rect.h * 0.9f, rect.h * 0.5f};
    p.fillRoundedRect(badge, 4, Color::rgb(230, 160, 30));
    p.drawText("Ad", badge, tag);
    TextStyle line{rect.h * 0.32f, Color::rgb(60, 50, 40), true, HAlign::Center, VAlign::Middle};
    p.drawText("Flick faster with Tumbleshot Pro!", rect, line);
}

// What the countdown line under the card says, or "" when there is nothing to wait for.
std::string countdownText(const AdOverlayState& s) {
    // Rounding up keeps the count from reaching zero early: 4.2 s reads "5 s" and 0.2 s still
    // reads "1 s".
    const std::string seconds = std::to_string(int(std::ceil(s.secondsLeft))) + " s";
    // The order matters: an earned reward is announced even if closing is not yet possible, and an
    // unearned one hides the wait for the close control.
    if (s.rewardEarned) return "Reward earned";
    if (s.format == AdFormat::Rewarded) return "Reward in " + seconds;
    if (!s.closeEnabled) return "Close in " + seconds;
    return "";
}

// A clean placeholder: a titled card with an empty picture frame, never the unit's identifier.
void drawFullScreen(Painter& p, const AdOverlayState& s, Vec2 screen) {
    p.fillRect({0, 0, screen.x, screen.y}, Color::rgb(24, 20, 32));
    // On a 400 by 800 screen the card is 328 by 336 at (36, 176), so it ends at 512 and the
    // countdown line starts 32 pixels below.
    const float w = screen.x * 0.82f, h = screen.y * 0.42f;
    const PixelRect card{(screen.x - w) / 2, screen.y * 0.22f, w, h};
    p.dropShadow(card, 18);
    p.fillRoundedRect(card, 18, Color::rgb(255, 214, 102));
    const Color ink = Color::rgb(70, 40, 10);
    TextStyle title{screen.x * 0.065f, ink, true, HAlign::Center, VAlign::Middle};
    p.drawText("Advertisement", {card.x, card.y + h * 0.04f, w, h * 0.18f}, title);

    const PixelRect frame{card.x + w * 0.1f, card.y + h * 0.25f, w * 0.8f, h * 0.5f};
    p.fillRoundedRect(frame, 12, Color::rgb(255, 228, 132));
    // Sizing by the shorter side keeps the circle within the frame on wide and tall screens alike.
    const float mark = std::min(frame.w, frame.h) * 0.22f;
    p.fillCircle({frame.x + frame.w / 2, frame.y + frame.h / 2}, mark, Color::rgb(235, 180, 60));
    TextStyle badge{mark * 0.8f, ink, true, HAlign::Center, VAlign::Middle};
    p.drawText("AD", frame, badge);

    if (s.format == AdFormat::Rewarded) {
        TextStyle note{screen.x * 0.04f, ink, false, HAlign::Center, VAlign::Middle};
        note.wrap = true;
        // The note starts at 0.8 of the card's height, clear of the picture frame, which ends at
        // 0.75.
        p.drawText("Watch to the end for your reward",
                   {card.x + 16, card.y + h * 0.8f, w - 32, h * 0.16f}, note);
    }

    const std::string countdown = countdownText(s);
    TextStyle count{screen.x * 0.05f, Color::white(), true, HAlign::Center, VAlign::Middle};
    if (!countdown.empty())
        p.drawText(countdown, {0, card.y + h + screen.y * 0.04f, screen.x, screen.y * 0.06f},
                   count);

    PixelRect close = toPixels(s.closeControl, screen);
    // The circle takes the shorter side, 24 pixels of radius in a 48 by 54.4 rectangle, while
    // presses count in the whole rectangle. Grey marks the time in which pressAt refuses them.
    float r = std::min(close.w, close.h) / 2;
    Vec2 c{close.x + close.w / 2, close.y + close.h / 2};
    p.fillCircle(c, r, s.closeEnabled ? Color::rgb(250, 250, 250) : Color::rgb(120, 120, 130));
    TextStyle x{r * 1.3f, Color::rgb(30, 30, 40), true, HAlign::Center, VAlign::Middle};
    p.drawText("X", close, x);
}

}  // namespace

void drawAdOverlay(Painter& painter, const AdOverlayState& state) {
    Vec2 screen = painter.size();
    // The banner goes first so that a full-screen ad, which fills the whole screen, covers it.
    if (state.bannerShown) drawBanner(painter, state, screen);
    if (state.fullScreen) drawFullScreen(painter, state, screen);
}

}  // namespace ts
