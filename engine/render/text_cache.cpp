/*
 * Measures, wraps and renders text through SDL_ttf, keeping opened fonts by size and weight and
 * finished lines by text, size and weight. A draw asks line(), which on a miss takes a font,
 * renders a surface, uploads it as a texture and stamps the entry with the current frame number.
 * breakLines() measures with width(), so wrapping follows the same fonts. endFrame() advances the
 * number the stamps are compared with and frees stale lines. Without fonts, sizes are estimated
 * and lines carry no texture, so layout still gets usable numbers.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/render/line_breaking.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace ts {
namespace {

// endFrame() sweeps on every 30th frame, so an unused line goes 121 to 150 frames after its last
// use.
constexpr long long kKeepFrames = 120;

// The first folder holding the file wins, the program's own before the system's. The error_code
// form of exists() keeps an unreadable folder from throwing; an empty result means not found.
std::string findFont(const char* file) {
    for (const std::filesystem::path& dir :
         {Resources::directory() / "Fonts",
          std::filesystem::path("/usr/share/fonts/truetype/dejavu")}) {
        std::error_code ec;
        if (std::filesystem::exists(dir / file, ec)) return (dir / file).string();
    }
    return {};
}

// UTF-8 continuation bytes look like 10xxxxxx and are skipped: "é" is C3 A9, of which only C3
// counts, giving 1.
int codepoints(std::string_view text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit()) {
        ownsTtf_ = TTF_Init() == 0;
        if (!ownsTtf_) Log::warning(std::string("text is not drawn: ") + TTF_GetError());
    }
    regularPath_ = findFont("DejaVuSans.ttf");
    boldPath_ = findFont("DejaVuSans-Bold.ttf");
    if (boldPath_.empty()) boldPath_ = regularPath_;
    fontsFound_ = TTF_WasInit() && !regularPath_.empty();
    if (!fontsFound_) Log::warning("DejaVu Sans not found: text is not drawn");
}

TextCache::~TextCache() {
    for (auto& [key, entry] : lines_)
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // Only after the fonts are closed, and only if this cache started SDL_ttf.
    if (ownsTtf_) TTF_Quit();
}

TTF_Font* TextCache::font(int size, bool bold) {
    if (!fontsFound_) return nullptr;
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), size);
    if (!f) Log::warning(std::string("font could not be opened: ") + TTF_GetError());
    // A failed open is stored as nullptr too, so it is neither retried nor logged again on the
    // next draw.
    fonts_.emplace(key, f);
    return f;
}

int TextCache::width(std::string_view text, int size, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* f = font(size, bold);
    // Estimate of 0.55 of the size per character: 10 characters at size 20 give 110 pixels.
    if (!f) return int(codepoints(text) * size * 0.55f);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return w;
}

int TextCache::lineSkip(int size, bool bold) {
    TTF_Font* f = font(size, bold);
    return f ? TTF_FontLineSkip(f) : int(size * 1.17f);
}

const TextCache::Line& TextCache::line(std::string_view text, int size, bool bold) {
    auto it = lines_.find(std::make_tuple(text, size, bold));
    if (it == lines_.end()) {
        Entry entry;
        TTF_Font* f = text.empty() ? nullptr : font(size, bold);
        SDL_Surface* surface =
            f ? TTF_RenderUTF8_Blended(f, std::string(text).c_str(), {255, 255, 255, 255})
              : nullptr;
        if (surface) {
            entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.line.width = surface->w;
            entry.line.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.line.texture)
                SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
        } else {
            // Reached for empty text, a missing font or a failed render; the height is still one
            // line's, so a blank line takes up its space.
            entry.line.width = width(text, size, bold);
            entry.line.height = lineSkip(size, bold);
        }
        it = lines_.emplace(Key{std::string(text), size, bold}, entry).first;
    }
    it->second.lastUsed = frame_;
    // Map nodes do not move on insertion, so the reference holds until endFrame() erases the line.
    return it->second.line;
}

std::vector<std::string> TextCache::breakLines(std::string_view text, int size, bool bold,
                                               float wrapWidth) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        for (std::string& line : breakParagraph(paragraph, wrapWidth, [&](std::string_view run) {
                 return float(width(run, size, bold));
             }))
            out.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

void TextCache::endFrame() {
    if (++frame_ % 30) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ts
