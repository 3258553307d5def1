#include "engine/ads/ad_overlay_view.h"

#include <cmath>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_settings.h"
#include "engine/render/painter.h"

namespace ts {
namespace {

PixelRect toPixels(const ScreenRect& r, Vec2 screen) {
    return {r.x * screen.x, r.y * screen.y, r.w * screen.x, r.h * screen.y};
}

void drawBanner(Painter& p, const AdOverlayState& s, Vec2 screen) {
    PixelRect rect = toPixels(s.bannerRect, screen);
    p.fillRect(rect, Color::rgb(250, 246, 232));
    p.fillRect({rect.x, rect.y + rect.h - 2, rect.w, 2}, Color::rgb(200, 190, 160));
    TextStyle tag{rect.h * 0.28f, Color::rgb(255, 255, 255), true, HAlign::Center, VAlign::Middle};
    PixelRect badge{rect.x + 6, rect.y + rect.h * 0.25f, rect.h * 0.9f, rect.h * 0.5f};
    p.fillRoundedRect(badge, 4, Color::rgb(230, 160, 30));
    p.drawText("Ad", badge, tag);
    TextStyle line{rect.h * 0.32f, Color::rgb(60, 50, 40), true, HAlign::Center, VAlign::Middle};
    p.drawText("Flick faster with Tumbleshot Pro!", rect, line);
}

void drawFullScreen(Painter& p, const AdOverlayState& s, Vec2 screen) {
    p.fillRect({0, 0, screen.x, screen.y}, Color::rgb(24, 20, 32));
    float w = screen.x * 0.82f, h = screen.y * 0.42f;
    PixelRect card{(screen.x - w) / 2, screen.y * 0.22f, w, h};
    p.dropShadow(card, 18);
    p.fillRoundedRect(card, 18, Color::rgb(255, 214, 102));
    TextStyle title{screen.x * 0.07f, Color::rgb(70, 40, 10), true, HAlign::Center, VAlign::Middle};
    p.drawText("Sponsored", {card.x, card.y + h * 0.08f, w, h * 0.2f}, title);
    std::string kind(adFormatName(s.format));
    TextStyle body{screen.x * 0.045f, Color::rgb(90, 60, 20), false, HAlign::Center,
                   VAlign::Middle};
    body.wrap = true;
    p.drawText("A " + kind + " ad from the simulated network",
               {card.x + 16, card.y + h * 0.35f, w - 32, h * 0.3f}, body);
    TextStyle small{screen.x * 0.03f, Color::rgb(120, 90, 40), false, HAlign::Center,
                    VAlign::Middle};
    p.drawText(s.unitId, {card.x, card.y + h * 0.72f, w, h * 0.12f}, small);

    std::string countdown;
    int seconds = int(std::ceil(s.secondsLeft));
    if (s.format == AdFormat::Rewarded && !s.rewardEarned) {
        countdown = "Reward in " + std::to_string(seconds) + " s";
    } else if (s.rewardEarned) {
        countdown = "Reward earned";
    } else if (!s.closeEnabled) {
        countdown = "Close in " + std::to_string(seconds) + " s";
    }
    TextStyle count{screen.x * 0.05f, Color::white(), true, HAlign::Center, VAlign::Middle};
    if (!countdown.empty())
        p.drawText(countdown, {0, card.y + h + screen.y * 0.04f, screen.x, screen.y * 0.06f},
                   count);

    PixelRect close = toPixels(s.closeControl, screen);
    float r = std::min(close.w, close.h) / 2;
    Vec2 c{close.x + close.w / 2, close.y + close.h / 2};
    p.fillCircle(c, r, s.closeEnabled ? Color::rgb(250, 250, 250) : Color::rgb(120, 120, 130));
    TextStyle x{r * 1.3f, Color::rgb(30, 30, 40), true, HAlign::Center, VAlign::Middle};
    p.drawText("X", close, x);
}

}  // namespace

void drawAdOverlay(Painter& painter, const AdOverlayState& state) {
    Vec2 screen = painter.size();
    if (state.bannerShown) drawBanner(painter, state, screen);
    if (state.fullScreen) drawFullScreen(painter, state, screen);
}

}  // namespace ts
