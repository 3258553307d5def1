/*
 * Stands in for a real painter in UI tests: the shape, sprite and text calls it receives become
 * entries in one public list, in the order they arrive, so a test can check order, place, colour
 * and text without reading pixels. Clip calls leave no entry, and text is measured by a fixed
 * rule, so no font is needed. The list grows until somebody empties it, so a test that checks a
 * single frame must clear it just before drawing.
 */
#pragma once
// A painter that records every call with its colour, rectangle and text instead of drawing.

#include <string>
#include <vector>

#include "engine/render/painter.h"

namespace ts {

// Records each call as one line, with the colour it was given.
class LoggingPainter final : public Painter {
  public:
    struct Call {
        std::string what;
        PixelRect rect;
        Color color;
        // Holds the filled share for "radial" and "horizontal" and the font size for "text" and
        // "run"; the other kinds leave it 0.
        float amount = 0;
        std::string text = {};
    };
    std::vector<Call> calls;

    Vec2 size() const override { return {540, 960}; }
    void fillRect(const PixelRect& r, Color c) override { calls.push_back({"rect", r, c}); }
    void fillRoundedRect(const PixelRect& r, float, Color c) override {
        calls.push_back({"rounded", r, c});
    }
    void dropShadow(const PixelRect& r, float, const Shadow&) override {
        calls.push_back({"shadow", r, {}});
    }
    void fillCircle(Vec2, float, Color c) override { calls.push_back({"circle", {}, c}); }
    void drawSprite(const Sprite&, const PixelRect& r, Color c, float) override {
        calls.push_back({"sprite", r, c});
    }
    void drawSpriteSliced(const Sprite&, const PixelRect& r, const SliceBorder&, Color c,
                          float) override {
        calls.push_back({"sliced", r, c});
    }
    void drawRadialFill(const Sprite*, const PixelRect& r, float amount, Color c, bool) override {
        calls.push_back({"radial", r, c, amount});
    }
    void drawHorizontalFill(const Sprite*, const PixelRect& r, float amount, Color c) override {
        calls.push_back({"horizontal", r, c, amount});
    }
    void drawText(std::string_view t, const PixelRect& r, const TextStyle& s) override {
        calls.push_back({"text", r, s.color, s.size, std::string(t)});
    }
    void drawText(std::string_view t, Vec2 at, const TextStyle& s) override {
        // This overload gets only a starting point, so width and height are recorded as 0.
        calls.push_back({"run", {at.x, at.y, 0, 0}, s.color, s.size, std::string(t)});
    }
    Vec2 measureText(std::string_view t, const TextStyle& s, float) const override {
        // Half the font size for each byte, on one line: "Pay " at size 20 measures 40 by 20.
        return {float(t.size()) * s.size * 0.5f, s.size};
    }
    float lineHeight(const TextStyle& s) const override { return s.size * 1.2f; }
    void pushClip(const PixelRect&) override {}
    void popClip() override {}

    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
};

}  // namespace ts
