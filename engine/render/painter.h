#pragma once
// The 2D drawing API of everything drawn over the world: the UI layer and the ad overlay.
// Coordinates are screen pixels, (0, 0) at the top-left corner, y growing downward.
// A Painter is handed to overlay drawers during RenderSystem::render(); it is only valid there.

#include <string_view>

#include "platform/math.h"

namespace ts {

class Sprite;

/// A rectangle in screen pixels: top-left corner and size.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

/// 9-slice borders in picture pixels; the corners keep their size, the edges and centre stretch.
struct SliceBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// How a text is drawn.
struct TextStyle {
    float size = 24;  ///< font size in pixels
    Color color = Color::white();
    bool bold = false;  ///< DejaVu Sans Bold instead of DejaVu Sans
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;  ///< break lines at word boundaries to fit the rectangle's width
};

/// A soft drop shadow under a shape.
struct Shadow {
    Vec2 offset{0, 6};
    float blur = 12;  ///< pixels the edge fades over
    Color color{0, 0, 0, 0.35f};
};

class Painter {
  public:
    virtual ~Painter() = default;

    /// The drawing surface's size in pixels (the screen's logical size).
    virtual Vec2 size() const = 0;

    virtual void fillRect(const PixelRect& rect, Color color) = 0;
    /// A rectangle with rounded corners of `radius` pixels (clamped to half the shorter side).
    virtual void fillRoundedRect(const PixelRect& rect, float radius, Color color) = 0;
    /// The soft shadow a rounded rectangle at `rect` casts; draw it before the shape.
    virtual void dropShadow(const PixelRect& rect, float radius, const Shadow& shadow = {}) = 0;
    /// A filled circle.
    virtual void fillCircle(Vec2 center, float radius, Color color) = 0;

    /// The whole picture stretched over `rect`, multiplied by `tint`, turned `angleDeg`
    /// clockwise about the rectangle's centre.
    virtual void drawSprite(const Sprite& sprite, const PixelRect& rect,
                            Color tint = Color::white(), float angleDeg = 0) = 0;
    /// The picture as a 9-slice: the borders are drawn `borderScale` screen pixels per picture
    /// pixel (shrunk further when the rectangle is too small for them), the rest stretches.
    virtual void drawSpriteSliced(const Sprite& sprite, const PixelRect& rect,
                                  const SliceBorder& border, Color tint = Color::white(),
                                  float borderScale = 1) = 0;
    /// The share `amount` (0..1) of the picture, swept from the top of the rectangle's centre,
    /// clockwise (or anticlockwise); a null sprite fills the sector with `tint`. Timer rings.
    virtual void drawRadialFill(const Sprite* sprite, const PixelRect& rect, float amount,
                                Color tint = Color::white(), bool clockwise = true) = 0;
    /// The left share `amount` (0..1) of the picture over the left part of `rect`, without
    /// squeezing it; a null sprite fills with `tint`.
    virtual void drawHorizontalFill(const Sprite* sprite, const PixelRect& rect, float amount,
                                    Color tint = Color::white()) = 0;

    /// Draws `text` (UTF-8, '\n' breaks lines) aligned inside `rect`. Not clipped to `rect`.
    virtual void drawText(std::string_view text, const PixelRect& rect, const TextStyle& style) = 0;
    /// Draws one run of text with its top-left corner at `topLeft` (rich text runs).
    virtual void drawText(std::string_view text, Vec2 topLeft, const TextStyle& style) = 0;
    /// The size `text` would take (width of the widest line, height of all lines); with
    /// `wrapWidth` > 0, as wrapped to that width.
    virtual Vec2 measureText(std::string_view text, const TextStyle& style,
                             float wrapWidth = 0) const = 0;
    /// Distance between two baselines of the font at this style's size.
    virtual float lineHeight(const TextStyle& style) const = 0;

    /// Restricts drawing to `rect` intersected with the current clip, until the matching popClip.
    virtual void pushClip(const PixelRect& rect) = 0;
    virtual void popClip() = 0;
};

}  // namespace ts
