/*
 * Turns shapes, pictures and text into SDL render calls. Sprites, slices and rounded shapes end in
 * copy(), which on a software renderer looks for a pre-scaled picture in the texture cache and
 * otherwise draws the full texture through blit(). Plain fills, text and the partial sector of a
 * radial fill go to SDL directly. Each entry of the clip stack is already cut to the one below it,
 * so the top entry alone tells whether a draw can be skipped. In noting-only mode the picture
 * geometry is still worked out, but copy() merely reports to the cache what is still shown.
 */
#include "engine/render/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/shape_sprites.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_cache.h"
#include "platform/rendering.h"

namespace ts {
namespace {

// Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
Uint8 byte(float v) {
    return Uint8(std::lround(math::clamp01(v) * 255));
}
SDL_Color sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
SDL_FRect sdlRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& text, Vec2 size)
    : renderer_(renderer), textures_(textures), text_(text), size_(size) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried this stays false, and pictures are drawn from their
    // full-size textures.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SdlPainter::drawable(const Sprite& sprite, Color tint) const {
    // image() may decode the picture on its first call, so the cheap tests come first. While
    // noting, an empty clip does not rule a picture out.
    return tint.a > 0 && (notingOnly_ || !clippedAway()) && !sprite.image().empty();
}

SDL_Texture* SdlPainter::fullTexture(const Sprite& sprite, Color tint) {
    SDL_Texture* texture = textures_.get(sprite);
    if (!texture) return nullptr;
    const SDL_Color c = sdlColor(tint);
    // The texture comes from the cache and keeps its modulation between draws, so both values are
    // set again each time, even for a white tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    return texture;
}

bool SdlPainter::outsideClip(const SDL_FRect& r) const {
    if (clips_.empty()) return false;
    const PixelRect& c = clips_.back();
    // Rectangles that only touch the clip's edge count as outside: with a clip from 0 to 100, one
    // starting at x = 100 is skipped.
    return r.x >= c.x + c.w || r.y >= c.y + c.h || r.x + r.w <= c.x || r.y + r.h <= c.y;
}

void SdlPainter::copy(const Sprite& sprite, const SDL_Rect* part, const SDL_FRect& dst, Color tint,
                      float angleDeg) {
    // A turned picture reaches beyond its rectangle: only an unturned one is skipped here.
    if (!notingOnly_ && std::fabs(angleDeg) < 1e-3f && outsideClip(dst)) return;
    if (notingOnly_ && !software_) return;  // only scaled copies are noted
    if (software_) {
        // The software renderer truncates the destination to whole pixels before it scales.
        const int w = int(dst.w), h = int(dst.h);
        const SDL_Rect whole{0, 0, sprite.width(), sprite.height()};
        const bool turned = std::fabs(angleDeg) >= 1e-3f;
        // Noting ends here, before a copy is requested or anything reaches the renderer.
        if (notingOnly_)
            return textures_.stillShown(sprite, part ? *part : whole, w, h, sdlColor(tint));
        // Part, size and tint are all handed to the cache, so a ready copy is drawn whole and
        // without colour modulation.
        if (const ScaledCopy* ready =
                textures_.scaled(sprite, part ? *part : whole, w, h, sdlColor(tint))) {
            // A copy of a single colour becomes a plain fill. SDL_RenderFillRect cannot turn its
            // rectangle, so a turned picture goes on to the texture below.
            if (ready->uniform && !turned) {
                const SDL_Color c{ready->r, ready->g, ready->b, ready->a};
                if (c.a == 0) return;
                SDL_SetRenderDrawBlendMode(renderer_,
                                           c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                const SDL_Rect r{int(dst.x), int(dst.y), w, h};
                SDL_RenderFillRect(renderer_, &r);
                return;
            }
            if (ready->texture) {
                // Turned, the corners around the picture must stay see-through.
                SDL_SetTextureBlendMode(ready->texture, ready->opaque && !turned
                                                            ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND);
                return blit(ready->texture, nullptr, dst, angleDeg);
            }
        }
        // Reached when there is no ready copy, or when it has no texture and could not be drawn as
        // a fill. SDL then scales the full texture for this draw.
        ++provisional_;
    }
    if (SDL_Texture* texture = fullTexture(sprite, tint)) blit(texture, part, dst, angleDeg);
}

void SdlPainter::blit(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dst,
                      float angleDeg) {
    // Angles under a thousandth of a degree count as unturned, the same limit as in copy(). The
    // null centre in the other branch makes SDL turn the picture about the middle of `dst`.
    if (std::fabs(angleDeg) < 1e-3f) {
        SDL_RenderCopyF(renderer_, texture, part, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, part, &dst, angleDeg, nullptr, SDL_FLIP_NONE);
    }
}

void SdlPainter::fillRect(const PixelRect& rect, Color color) {
    if (notingOnly_ || color.a <= 0 || rect.w <= 0 || rect.h <= 0 || clippedAway()) return;
    const SDL_Color c = sdlColor(color);
    // Blend mode and draw colour are renderer state that other draws change, so each fill sets its
    // own. Opaque colours need no blending.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r = sdlRect(rect);
    if (outsideClip(r)) return;
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::fillRoundedRect(const PixelRect& rect, float radius, Color color) {
    // A radius can be at most half the shorter side: 30 on a 100 x 40 rectangle becomes 20. The
    // border scale is then 20 / 64 = 0.3125, which draws the picture's 64-pixel corner 20 pixels
    // wide.
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    if (radius < 0.5f) return fillRect(rect, color);
    const float c = ShapeSprites::kCorner;
    drawSpriteSliced(*ShapeSprites::get().roundedRect, rect, {c, c, c, c}, color, radius / c);
}

void SdlPainter::dropShadow(const PixelRect& rect, float radius, const Shadow& shadow) {
    // The shadow reaches half the blur beyond the rectangle on each side. For a 100 x 50 rectangle
    // with blur 20 and radius 8, the outer size is 120 x 70 and the fade is min(28, 35) = 28
    // pixels, a border scale of 28 / 64.
    const float blur = std::max(shadow.blur, 1.f);
    const PixelRect outer{rect.x + shadow.offset.x - blur / 2, rect.y + shadow.offset.y - blur / 2,
                          rect.w + blur, rect.h + blur};
    const float fade = std::min(radius + blur, std::min(outer.w, outer.h) / 2);
    const float c = ShapeSprites::kCorner;
    drawSpriteSliced(*ShapeSprites::get().softRect, outer, {c, c, c, c}, shadow.color, fade / c);
}

void SdlPainter::fillCircle(Vec2 center, float radius, Color color) {
    drawSprite(*ShapeSprites::get().disc,
               {center.x - radius, center.y - radius, radius * 2, radius * 2}, color, 0);
}

void SdlPainter::drawSprite(const Sprite& sprite, const PixelRect& rect, Color tint,
                            float angleDeg) {
    if (rect.w <= 0 || rect.h <= 0 || !drawable(sprite, tint)) return;
    copy(sprite, nullptr, sdlRect(rect), tint, angleDeg);
}

void SdlPainter::drawSpriteSliced(const Sprite& sprite, const PixelRect& rect,
                                  const SliceBorder& border, Color tint, float borderScale) {
    if (rect.w <= 0 || rect.h <= 0 || !drawable(sprite, tint)) return;
    const float W = float(sprite.width()), H = float(sprite.height());
    // Left and top borders take precedence: in a picture 100 wide, borders of 80 and 50 become 80
    // and 20, so the source columns never overlap.
    const float L = std::clamp(border.left, 0.f, W), R = std::clamp(border.right, 0.f, W - L);
    const float T = std::clamp(border.top, 0.f, H), B = std::clamp(border.bottom, 0.f, H - T);
    // Borders shrink together when the rectangle cannot hold them.
    float sx = borderScale, sy = borderScale;
    // Each axis shrinks on its own. Borders of 64 + 64 at scale 0.5 need 64 pixels; in a rectangle
    // 32 wide, sx drops to 32 / 128 = 0.25 and each border gets 16. With no borders the test is
    // false, so there is no division by zero.
    if ((L + R) * sx > rect.w) sx = rect.w / (L + R);
    if ((T + B) * sy > rect.h) sy = rect.h / (T + B);
    const float src[2][4] = {{0, L, W - R, W}, {0, T, H - B, H}};
    // Whole-pixel edges: slices placed at fractional positions leave a seam between them.
    const float dst[2][4] = {{std::round(rect.x), std::round(rect.x + L * sx),
                              std::round(rect.x + rect.w - R * sx), std::round(rect.x + rect.w)},
                             {std::round(rect.y), std::round(rect.y + T * sy),
                              std::round(rect.y + rect.h - B * sy), std::round(rect.y + rect.h)}};
    // Each cell lies between neighbouring edges of the two tables. A picture 130 wide with borders
    // of 64, drawn at x = 10 and 100 wide at scale 0.25, has source columns of 64, 2 and 64 and
    // destination edges at 10, 26, 94 and 110.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect s{int(src[0][col]), int(src[1][row]), int(src[0][col + 1] - src[0][col]),
                             int(src[1][row + 1] - src[1][row])};
            const SDL_FRect d{dst[0][col], dst[1][row], dst[0][col + 1] - dst[0][col],
                              dst[1][row + 1] - dst[1][row]};
            // Zero borders, or borders that fill the whole rectangle, leave cells without area.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            copy(sprite, &s, d, tint);
        }
}

// The sweep starts at twelve o'clock. Finished quarters are copied as rectangles, and the
// remaining angle is drawn as one or two triangles.
void SdlPainter::drawRadialFill(const Sprite* sprite, const PixelRect& rect, float amount,
                                Color tint, bool clockwise) {
    amount = math::clamp01(amount);
    if (amount <= 0 || rect.w <= 0 || rect.h <= 0 || tint.a <= 0 || clippedAway() ||
        outsideClip(sdlRect(rect)))
        return;
    if (amount >= 1) return sprite ? drawSprite(*sprite, rect, tint, 0) : fillRect(rect, tint);
    if (sprite && !drawable(*sprite, tint)) return;

    // Whole pixels, so that the quarters and the partial sector meet without a seam.
    const float x0 = std::round(rect.x), x1 = std::round(rect.x + rect.w);
    const float y0 = std::round(rect.y), y1 = std::round(rect.y + rect.h);
    const float xm = std::round(rect.x + rect.w / 2), ym = std::round(rect.y + rect.h / 2);
    if (x1 <= x0 || y1 <= y0) return;
    const float side = clockwise ? 1.f : -1.f;
    // Distances from the centre to the edges the sweep meets first and second.
    const float ahead = clockwise ? x1 - xm : xm - x0, behind = clockwise ? xm - x0 : x1 - xm;
    const float top = ym - y0, bottom = y1 - ym;

    // Every whole quarter swept is a plain rectangle of the picture: copied, not rasterised.
    const int whole = std::min(3, int(amount * 4));
    // For amount 0.6, int(2.4) gives two whole quarters, and the fan covers the rest from 180 to
    // 216 degrees. The cap of 3 also keeps `whole` a valid index into `corners`.
    for (int q = 0; q < whole; ++q) {
        // Clockwise the order is upper right, lower right, lower left, upper left; anticlockwise,
        // left and right change places.
        const bool right = (q < 2) == clockwise, lower = q == 1 || q == 2;
        const SDL_FRect dst{right ? xm : x0, lower ? ym : y0, right ? x1 - xm : xm - x0,
                            lower ? y1 - ym : ym - y0};
        if (dst.w <= 0 || dst.h <= 0) continue;
        if (!sprite) {
            fillRect({dst.x, dst.y, dst.w, dst.h}, tint);
            continue;
        }
        const int W = sprite->width(), H = sprite->height();
        // The right and lower halves take the odd pixel: a width of 5 splits into 2 and 3, so no
        // column is lost.
        const SDL_Rect src{right ? W / 2 : 0, lower ? H / 2 : 0, right ? W - W / 2 : W / 2,
                           lower ? H - H / 2 : H / 2};
        if (src.w <= 0 || src.h <= 0) continue;
        copy(*sprite, &src, dst, tint);
    }

    // The rest of the sweep lies in one quarter: a fan from the centre along the border, with
    // that quarter's corner as its middle vertex when the sweep passes it.
    const float start = float(whole) * math::pi / 2, end = amount * 2 * math::pi;
    // Angles of the four corners, measured from the top in the direction of the sweep. A square
    // has them at 45, 135, 225 and 315 degrees; in a 200 x 100 rectangle the first is at about
    // 63.4.
    const float corners[4] = {std::atan2(ahead, top), math::pi - std::atan2(ahead, bottom),
                              math::pi + std::atan2(behind, bottom),
                              2 * math::pi - std::atan2(behind, top)};
    std::vector<float> angles{start};
    // Without the corner vertex, a straight edge would cut the corner off. On a square, amount 0.2
    // ends at 72 degrees and passes the corner at 45, giving two triangles; amount 0.1 ends at 36
    // and needs one.
    if (corners[whole] > start && corners[whole] < end) angles.push_back(corners[whole]);
    angles.push_back(end);

    const SDL_Color color = sdlColor(tint);
    const float w = x1 - x0, h = y1 - y0;
    // Follows a ray from the centre to the nearest border it points at; components close to zero
    // are left out to avoid dividing by them. In a 100 x 100 rectangle at the origin, 36 degrees
    // clockwise meets the top edge after about 61.8 pixels, at x = 86.3, with texture coordinates
    // (0.863, 0).
    auto vertex = [&](float angle) {
        const float dx = side * std::sin(angle), dy = -std::cos(angle);
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (x1 - xm) / dx);
        if (dx < -1e-6f) t = std::min(t, (xm - x0) / -dx);
        if (dy > 1e-6f) t = std::min(t, bottom / dy);
        if (dy < -1e-6f) t = std::min(t, top / -dy);
        const Vec2 p{xm + dx * t, ym + dy * t};
        return SDL_Vertex{{p.x, p.y}, color, {(p.x - x0) / w, (p.y - y0) / h}};
    };
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(angles.size() * 3);
    const SDL_Vertex centre{{xm, ym}, color, {(xm - x0) / w, (ym - y0) / h}};
    // SDL_RenderGeometry without indices reads every three vertices as a separate triangle, so the
    // centre is repeated for each.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        vertices.push_back(centre);
        vertices.push_back(vertex(angles[i]));
        vertices.push_back(vertex(angles[i + 1]));
    }
    // The whole quarters were noted by copy() above. The fan uses the full texture, so it has no
    // scaled copy to note.
    if (notingOnly_) return;
    // The fan is drawn from the whole picture, its tint in the vertices.
    SDL_Texture* texture = sprite ? fullTexture(*sprite, Color::white()) : nullptr;
    // A null texture would make SDL draw the triangles in plain colour, so a picture without a
    // texture must stop here.
    if (sprite && !texture) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
}

void SdlPainter::drawHorizontalFill(const Sprite* sprite, const PixelRect& rect, float amount,
                                    Color tint) {
    amount = math::clamp01(amount);
    if (amount <= 0) return;
    const PixelRect part{rect.x, rect.y, rect.w * amount, rect.h};
    if (!sprite) return fillRect(part, tint);
    if (!drawable(*sprite, tint) || part.w <= 0 || part.h <= 0) return;
    // The source is cut in the same proportion as the rectangle, so the picture is revealed rather
    // than squeezed: at 0.25, a picture 200 wide in a rectangle 80 wide shows its first 50 columns
    // in 20 pixels. At least one column is kept for tiny amounts.
    const SDL_Rect src{0, 0, std::max(1, int(std::lround(sprite->width() * amount))),
                       sprite->height()};
    copy(*sprite, &src, sdlRect(part), tint);
}

void SdlPainter::drawText(std::string_view text, const PixelRect& rect, const TextStyle& style) {
    if (notingOnly_ || text.empty() || style.color.a <= 0 || clippedAway()) return;
    const int px = std::max(1, int(std::lround(style.size)));
    const auto lines = text_.breakLines(text, px, style.bold, style.wrap ? rect.w : 0);
    // The block's height is the line step times the number of lines. Three lines of 20 in a
    // rectangle 100 high start 20 below its top for Middle and 40 below for Bottom.
    const float skip = float(text_.lineSkip(px, style.bold));
    const float total = skip * float(lines.size());
    float y = rect.y;
    if (style.valign == VAlign::Middle) y += (rect.h - total) / 2;
    if (style.valign == VAlign::Bottom) y += rect.h - total;
    const SDL_Color c = sdlColor(style.color);
    for (const std::string& line : lines) {
        const TextCache::Line& drawn = text_.line(line, px, style.bold);
        if (drawn.texture) {
            float x = rect.x;
            if (style.align == HAlign::Center) x += (rect.w - drawn.width) / 2;
            if (style.align == HAlign::Right) x += rect.w - drawn.width;
            // Lines are cached by text, size and weight but not by colour, so the colour is
            // applied to the texture at each draw.
            SDL_SetTextureColorMod(drawn.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(drawn.texture, c.a);
            const SDL_FRect dst{std::round(x), std::round(y), float(drawn.width),
                                float(drawn.height)};
            if (!outsideClip(dst)) SDL_RenderCopyF(renderer_, drawn.texture, nullptr, &dst);
        }
        // Moves on even when a line has no texture or lies outside the clip, so the lines after it
        // keep their places.
        y += skip;
    }
}

void SdlPainter::drawText(std::string_view text, Vec2 topLeft, const TextStyle& style) {
    // With left and top alignment and no wrapping, only the position of the rectangle is used, so
    // a zero size will do.
    TextStyle left = style;
    left.align = HAlign::Left;
    left.valign = VAlign::Top;
    left.wrap = false;
    drawText(text, PixelRect{topLeft.x, topLeft.y, 0, 0}, left);
}

Vec2 SdlPainter::measureText(std::string_view text, const TextStyle& style, float wrapWidth) const {
    if (text.empty()) return {};
    // Size rounding, line breaking and line step match drawText, so a measured block agrees with
    // the drawn one when the wrap width is the same.
    const int px = std::max(1, int(std::lround(style.size)));
    const auto lines = text_.breakLines(text, px, style.bold, wrapWidth);
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, text_.width(line, px, style.bold));
    return {float(widest), float(text_.lineSkip(px, style.bold)) * float(lines.size())};
}

float SdlPainter::lineHeight(const TextStyle& style) const {
    return float(text_.lineSkip(std::max(1, int(std::lround(style.size))), style.bold));
}

void SdlPainter::pushClip(const PixelRect& rect) {
    PixelRect r = rect;
    // Cuts the new clip to the one in force: inside 0 to 100, a clip at 80 that is 50 wide becomes
    // 20 wide. Clips that do not meet get a size of zero instead of a negative one.
    if (!clips_.empty()) {
        const PixelRect& top = clips_.back();
        const float x0 = std::max(r.x, top.x), y0 = std::max(r.y, top.y);
        const float x1 = std::min(r.x + r.w, top.x + top.w),
                    y1 = std::min(r.y + r.h, top.y + top.h);
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    // Zero width is the one mark of an empty clip that clippedAway() tests, so a clip without
    // height is given it too.
    if (r.h <= 0) r.w = 0;
    clips_.push_back(r);
    const SDL_Rect clip{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)),
                        int(std::lround(r.h))};
    // For an empty clip SDL's own clipping is switched off, and the drawing methods rely on
    // clippedAway() to draw nothing.
    SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
}

void SdlPainter::popClip() {
    // Surplus pops do nothing, and the base clip set by resetClip stays in place.
    if (clips_.size() <= baseClips_) return;
    clips_.pop_back();
    if (clips_.empty() || clips_.back().w <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& r = clips_.back();
    const SDL_Rect clip{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)),
                        int(std::lround(r.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlPainter::resetClip(const PixelRect* base) {
    // The stack is emptied before the base is pushed, so the base is not cut by clips left from
    // before.
    clips_.clear();
    baseClips_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!base) return;
    pushClip(*base);
    baseClips_ = 1;
}

}  // namespace ts
