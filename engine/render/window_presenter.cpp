/*
 * Copies the off-screen picture into the window, either whole over a cleared background or only in
 * the parts redrawn since the last show. drawn() gathers those parts and show() uses them up, so
 * drawn() has to be called before the show() that should include them.
 */
#include "engine/render/window_presenter.h"

#include <SDL.h>

#include "engine/render/letterbox.h"

namespace ts {

WindowPresenter::WindowPresenter(SDL_Renderer* renderer, SDL_Texture* picture, Vec2 screen)
    : renderer_(renderer), picture_(picture), screen_(screen) {
    SDL_RendererInfo info{};
    keepsShown_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void WindowPresenter::drawn(const std::vector<PixelRect>& areas) {
    // Areas are not gathered while a whole copy is pending, since it covers them anyway.
    if (!whole_) unshown_.insert(unshown_.end(), areas.begin(), areas.end());
}

void WindowPresenter::show() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const Letterbox box = fitLetterbox({float(ow), float(oh)}, screen_);
    const PixelRect& v = box.viewport;
    // Parts copy one to one only where the picture lands unscaled on whole pixels.
    const bool oneToOne = box.scale == 1 && v.x == float(int(v.x)) && v.y == float(int(v.y));
    // A changed output size moves the picture and its bars, so what the window holds no longer
    // lines up.
    const bool whole = whole_ || !keepsShown_ || !oneToOne || ow != lastWidth_ || oh != lastHeight_;
    copied_ = 0;
    if (whole) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_FRect dst{v.x, v.y, v.w, v.h};
        SDL_RenderCopyF(renderer_, picture_, nullptr, &dst);
        copied_ = double(screen_.x) * screen_.y;
    } else {
        for (const PixelRect& a : unshown_) {
            const SDL_Rect src{int(a.x), int(a.y), int(a.w), int(a.h)};
            // Only the offset differs: with the viewport at (0, 60), a part at (10, 20) lands at
            // (10, 80).
            const SDL_Rect dst{src.x + int(v.x), src.y + int(v.y), src.w, src.h};
            SDL_RenderCopy(renderer_, picture_, &src, &dst);
            copied_ += double(src.w) * src.h;
        }
    }
    SDL_RenderPresent(renderer_);
    unshown_.clear();
    whole_ = false;
    lastWidth_ = ow;
    lastHeight_ = oh;
}

}  // namespace ts
