/*
 * Turns text into coverage masks from 0 to 1 and reshapes them for outlines and shadows.
 * renderText and textWidth share a font cache that starts SDL_ttf on first use and ends the
 * program if a font cannot be opened. The filters return masks of the same size as their input, so
 * the room for growth must come from renderText's pad; merge then combines masks.
 */
#include "text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace ts::artgen {

namespace {

// Fonts opened once per face and size, closed at exit so the sanitizers see no leak.
struct FontCache : std::map<std::pair<int, int>, TTF_Font*> {
    ~FontCache() {
        // Fonts have to be closed while SDL_ttf is still running, so this loop comes before
        // TTF_Quit.
        for (auto& [key, f] : *this) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* font(FontFace face, int size) {
    static FontCache cache;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: TTF_Init failed: %s\n", TTF_GetError());
        std::exit(1);
    }
    auto key = std::make_pair(static_cast<int>(face), size);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::string path = std::string(TS_FONT_DIR) +
                       (face == FontFace::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        std::fprintf(stderr, "artgen: cannot open %s: %s\n", path.c_str(), TTF_GetError());
        std::exit(1);
    }
    cache[key] = f;
    return f;
}

}  // namespace

Mask renderText(const std::string& text, FontFace face, int size, int pad) {
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font(face, size), text.c_str(), {255, 255, 255, 255});
    // Rendering fails for text of zero width, such as an empty string; the caller then gets one
    // blank pixel plus padding.
    if (!rendered) return Mask(1 + 2 * pad, 1 + 2 * pad);
    // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    Mask m(s->w + 2 * pad, s->h + 2 * pad);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) m.ref(x + pad, y + pad) = (row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return m;
}

int textWidth(const std::string& text, FontFace face, int size) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font(face, size), text.c_str(), &w, &h);
    return w;
}

Mask dilate(const Mask& mask, float radius) {
    Mask out(mask.width, mask.height);
    int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float best = 0;
            for (int j = -r; j <= r && best < 1.0f; ++j)
                for (int i = -r; i <= r; ++i) {
                    // Softens the disc's rim: with radius 2, an offset of (2, 0) weighs 0.5 and
                    // (2, 1) about 0.26.
                    float edge = clamp01(radius + 0.5f - std::sqrt(float(i * i + j * j)));
                    if (edge > 0) best = std::max(best, mask.at(x + i, y + j) * edge);
                }
            out.ref(x, y) = best;
        }
    return out;
}

// Each pass averages rows into b, then columns back into a, which costs far less than a full
// square window. Three passes spread coverage up to 3 * radius pixels, so pad the mask by that
// much to avoid a cut edge.
Mask blur(const Mask& mask, int radius) {
    Mask a = mask, b(mask.width, mask.height);
    float n = 2.0f * radius + 1.0f;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int i = -radius; i <= radius; ++i) sum += a.at(x + i, y);
                b.ref(x, y) = sum / n;
            }
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int j = -radius; j <= radius; ++j) sum += b.at(x, y + j);
                a.ref(x, y) = sum / n;
            }
    }
    return a;
}

void merge(Mask& dst, const Mask& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            int tx = x + i, ty = y + j;
            // Parts of src that fall outside dst are dropped, so negative offsets are allowed.
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            dst.ref(tx, ty) = std::max(dst.ref(tx, ty), src.at(i, j));
        }
}

}  // namespace ts::artgen
