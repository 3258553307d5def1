#pragma once
// The Painter over an SDL renderer, drawing into whatever target the renderer has.

#include <vector>

#include "engine/render/painter.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace ts {

class TextureCache;
class TextCache;

class SdlPainter final : public Painter {
  public:
    SdlPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& text, Vec2 size);

    Vec2 size() const override { return size_; }
    void fillRect(const PixelRect& rect, Color color) override;
    void fillRoundedRect(const PixelRect& rect, float radius, Color color) override;
    void dropShadow(const PixelRect& rect, float radius, const Shadow& shadow) override;
    void fillCircle(Vec2 center, float radius, Color color) override;
    void drawSprite(const Sprite& sprite, const PixelRect& rect, Color tint,
                    float angleDeg) override;
    void drawSpriteSliced(const Sprite& sprite, const PixelRect& rect, const SliceBorder& border,
                          Color tint, float borderScale) override;
    void drawRadialFill(const Sprite* sprite, const PixelRect& rect, float amount, Color tint,
                        bool clockwise) override;
    void drawHorizontalFill(const Sprite* sprite, const PixelRect& rect, float amount,
                            Color tint) override;
    void drawText(std::string_view text, const PixelRect& rect, const TextStyle& style) override;
    void drawText(std::string_view text, Vec2 topLeft, const TextStyle& style) override;
    Vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) const override;
    float lineHeight(const TextStyle& style) const override;
    void pushClip(const PixelRect& rect) override;
    void popClip() override;

    /// Draws so far that the software renderer scaled itself because the picture's scaled copy
    /// was not made yet: their pixels can differ a little from the same draw a frame later.
    long long provisionalDraws() const { return provisional_; }
    /// While on, drawing draws nothing: the scaled copies a picture would be drawn from are
    /// only noted as still on screen (the parts of a frame that are not drawn again).
    void setNotingOnly(bool on) { notingOnly_ = on; }
    /// Drops every clip (the start of a frame); with `base`, drawing stays inside it until the
    /// next reset, whatever the clips pushed and popped meanwhile.
    void resetClip(const PixelRect* base = nullptr);

  private:
    /// Something of the picture would show.
    bool drawable(const Sprite& sprite, Color tint) const;
    /// The picture's full-size texture, modulated by `tint` (nullptr when it cannot be had).
    SDL_Texture* fullTexture(const Sprite& sprite, Color tint);
    /// Copies `part` of the picture (nullptr: all of it) to `dst`, turned `angleDeg`; on the
    /// software renderer from a copy already scaled to the size drawn, where one is made.
    void copy(const Sprite& sprite, const SDL_Rect* part, const SDL_FRect& dst, Color tint,
              float angleDeg = 0);
    void blit(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dst, float angleDeg);
    bool clippedAway() const { return !clips_.empty() && clips_.back().w <= 0; }
    /// Nothing of `r` lies inside the clip (drawing it would only cost the renderer's time).
    bool outsideClip(const SDL_FRect& r) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& text_;
    Vec2 size_;
    bool software_ = false;  // scaling on the CPU: worth drawing from pre-scaled copies
    std::vector<PixelRect> clips_;
    std::size_t baseClips_ = 0;  // clips popClip leaves alone
    long long provisional_ = 0;
    bool notingOnly_ = false;
};

}  // namespace ts
