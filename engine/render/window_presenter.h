#pragma once
// Shows the drawn picture (an off-screen target of the logical size) in the window, letterboxed.
// Where the window keeps what it was last shown (SDL's software renderer draws into the window's
// own framebuffer), only the parts drawn since are copied and the picture is not cleared first;
// an accelerated renderer gets the whole picture every time, bars cleared.

#include <vector>

#include "engine/render/painter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ts {

class WindowPresenter {
  public:
    WindowPresenter(SDL_Renderer* renderer, SDL_Texture* picture, Vec2 screen);

    /// These parts of the picture (screen pixels) were drawn again.
    void drawn(const std::vector<PixelRect>& areas);
    /// The window lost what it showed (uncovered, resized): the next show copies everything.
    void showAllNext() { whole_ = true; }
    /// Shows the picture.
    void show();
    /// Screen pixels copied to the window by the last show.
    double copiedPixels() const { return copied_; }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* picture_;
    Vec2 screen_;
    bool keepsShown_ = false;
    bool whole_ = true;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::vector<PixelRect> unshown_;
    double copied_ = 0;
};

}  // namespace ts
