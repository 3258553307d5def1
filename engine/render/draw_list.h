#pragma once
// A frame's drawing as a list of commands. The frame is recorded through the Painter interface,
// compared with the previous frame's list to find the parts of the screen that changed, and
// replayed into the real painter inside those parts only: what does not change is drawn once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/painter.h"

namespace ts {

/// One recorded drawing call with everything that decides its pixels.
struct DrawCommand {
    enum class Kind : std::uint8_t {
        Clear,  ///< the whole screen in `color`, opaque
        FillRect,
        FillRoundedRect,
        DropShadow,
        FillCircle,
        Sprite,
        SpriteSliced,
        RadialFill,
        HorizontalFill,
        TextInRect,
        TextAt,
        PushClip,
        PopClip,
    };
    Kind kind = Kind::Clear;
    PixelRect rect;   ///< the call's rectangle (FillCircle: the circle's square; TextAt: at x, y)
    Color color;      ///< colour or tint
    float value = 0;  ///< radius, angle, amount or border scale, by kind
    bool clockwise = false;
    SliceBorder border;
    Shadow shadow;
    const Sprite* sprite = nullptr;  ///< valid while the frame is drawn; compared by id
    std::uint64_t spriteId = 0;
    std::string text;
    TextStyle style;
    /// The pixels it may change, whatever the clip; for a clip, the clip's own rectangle.
    PixelRect reach;
    /// `reach` inside the clip it was recorded under; empty for clips.
    PixelRect bounds;
    /// Its pixels were drawn in a way the next frame improves on: draw them again then.
    bool provisional = false;

    /// Same kind and the same pixels drawn (bounds follow from the rest).
    bool sameDrawing(const DrawCommand& other) const;
    bool isClip() const { return kind == Kind::PushClip || kind == Kind::PopClip; }
};

/// Records every call as a DrawCommand. Texts are measured with `measure` (the painter the list
/// will be replayed into); a text command equal to the one at the same place in `previous`
/// takes its bounds from there instead of being measured again.
class RecordingPainter final : public Painter {
  public:
    RecordingPainter(const Painter& measure, std::vector<DrawCommand>& out,
                     const std::vector<DrawCommand>& previous);

    /// The whole screen in one opaque colour (the start of a frame).
    void clear(Color color);
    /// Closes every clip still open, as the real painter's reset between overlays does.
    void closeClips();

    Vec2 size() const override { return measure_.size(); }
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

  private:
    DrawCommand& add(DrawCommand::Kind kind, const PixelRect& rect, Color color);
    /// Sets the last command's reach (`area` grown by `margin`) and its bounds inside the clip.
    void reach(const PixelRect& area, float margin = 2);
    /// Reach of the last command, a text: from the previous frame when it drew the same.
    void reachOfText(Vec2 size);

    const Painter& measure_;
    std::vector<DrawCommand>& out_;
    const std::vector<DrawCommand>& previous_;
    std::vector<PixelRect> clips_;
};

/// Draws one recorded command into `painter`.
void replay(const DrawCommand& command, Painter& painter);

/// The parts of a `screen`-sized picture that differ between two frames' lists, as whole-pixel
/// rectangles (overlapping ones merged; one rectangle for the whole screen when most of it
/// changed).
std::vector<PixelRect> changedAreas(const std::vector<DrawCommand>& before,
                                    const std::vector<DrawCommand>& now, Vec2 screen);

/// True when the two rectangles share pixels.
bool overlaps(const PixelRect& a, const PixelRect& b);

}  // namespace ts
