/*
 * Uploads pictures as SDL textures and keeps ready-scaled, ready-tinted copies of their parts,
 * both found by picture id. A destroyed picture only queues its id through spriteGone();
 * collect(), run at the start of a frame, takes the queue and does the freeing. Two counters
 * measure age: frame_ moves on every collect() and dates full-size textures, while paintedFrame_
 * moves only on painting frames and dates scaled copies. scaled() depends on that second counter
 * moving, since it builds a copy only in a later painting frame than the first request.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/rendering.h"

namespace ts {
namespace {
// Guards `live` and is held for the whole of spriteGone(), so the cache cannot finish its
// destructor while another thread is adding to its queue.
std::mutex liveMutex;
// The cache constructed last; the static spriteGone() reaches its queue through this.
TextureCache* live = nullptr;

// Frames a scaled copy is kept after it was last drawn; the sweep runs every kSweepFrames.
constexpr long long kKeepFrames = 120;
constexpr long long kSweepFrames = 30;
}  // namespace

bool TextureCache::ScaledKey::operator==(const ScaledKey& o) const {
    return id == o.id && x == o.x && y == o.y && pw == o.pw && ph == o.ph && w == o.w && h == o.h &&
           tint == o.tint;
}

// Covers the same eight fields as operator==, as equal keys must hash alike. Collisions only cost
// time, since the map still compares the keys.
std::size_t TextureCache::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
    for (int v : {k.x, k.y, k.pw, k.ph, k.w, k.h, int(k.tint)})
        h = (h ^ std::uint32_t(v)) * 0x100000001B3ull;
    return std::size_t(h);
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // If the query fails the renderer counts as accelerated, and full-size textures then stay
    // until their picture is gone.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    std::lock_guard lock(liveMutex);
    live = this;
}

TextureCache::~TextureCache() {
    {
        // Unregistered before anything is freed, so no late spriteGone() can reach a dying queue.
        // A newer cache that has taken over `live` is left registered.
        std::lock_guard lock(liveMutex);
        if (live == this) live = nullptr;
    }
    for (auto& [id, full] : textures_)
        if (full.texture) SDL_DestroyTexture(full.texture);
    for (auto& [key, entry] : scaled_)
        if (entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
}

// Touches no SDL object, because it may run on any thread while textures belong to the renderer's.
// The locks are taken in the order liveMutex, goneMutex_; collect() takes only the second, so the
// two cannot deadlock.
void TextureCache::spriteGone(std::uint64_t id) {
    std::lock_guard lock(liveMutex);
    if (!live) return;
    std::lock_guard goneLock(live->goneMutex_);
    live->gone_.push_back(id);
}

void TextureCache::collect(bool painting) {
    ++frame_;
    if (painting) ++paintedFrame_;
    std::vector<std::uint64_t> gone;
    {
        std::lock_guard lock(goneMutex_);
        // Swapping keeps the lock short: the textures are destroyed without holding up a thread
        // that is destroying a picture.
        gone.swap(gone_);
    }
    for (std::uint64_t id : gone) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            textures_.erase(it);
        }
    }
    // With ids in hand the sweep cannot wait for the 30th frame: `gone` is local, and the scaled
    // copies of those pictures would be missed.
    if (gone.empty() && frame_ % kSweepFrames) return;
    if (software_)
        std::erase_if(textures_, [&](const auto& kv) {
            const FullTexture& full = kv.second;
            // Entries without a texture record a failed upload and stay, otherwise get() would try
            // and log again.
            const bool drop = full.texture && frame_ - full.lastDrawn > kKeepFrames;
            if (drop) SDL_DestroyTexture(full.texture);
            return drop;
        });
    std::erase_if(scaled_, [&](const auto& kv) {
        const auto& [key, entry] = kv;
        // A copy last used in painted frame 100 is dropped by the first sweep at painted frame 221
        // or later.
        const bool drop = paintedFrame_ - entry.lastUsed > kKeepFrames ||
                          std::find(gone.begin(), gone.end(), key.id) != gone.end();
        if (drop && entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
        return drop;
    });
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
    if (auto it = textures_.find(sprite.id()); it != textures_.end()) {
        it->second.lastDrawn = frame_;
        return it->second.texture;
    }
    const Image& image = sprite.image();
    // Nothing is stored for an empty picture, so it is looked at afresh on the next call.
    if (image.empty()) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::warning("picture \"" + sprite.name() + "\" could not be uploaded: " + SDL_GetError());
        textures_.emplace(sprite.id(), FullTexture{});
        return nullptr;
    }
    // The pitch is four bytes a pixel with no padding: a picture 100 wide has rows of 400 bytes.
    SDL_UpdateTexture(texture, nullptr, image.bytes.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.emplace(sprite.id(), FullTexture{texture, image.bytes.size(), frame_});
    return texture;
}

std::size_t TextureCache::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [id, full] : textures_) bytes += full.bytes;
    return bytes;
}

bool TextureCache::holds(const Sprite& sprite) const {
    const auto it = textures_.find(sprite.id());
    return it != textures_.end() && it->second.texture;
}

TextureCache::ScaledKey TextureCache::keyOf(const Sprite& sprite, const SDL_Rect& part, int w,
                                            int h, const SDL_Color& tint) {
    // Packed as RGBA so that one number stands for the tint: (255, 128, 0, 255) becomes
    // 0xFF8000FF.
    const Uint32 packed =
        Uint32(tint.r) << 24 | Uint32(tint.g) << 16 | Uint32(tint.b) << 8 | tint.a;
    return ScaledKey{sprite.id(), part.x, part.y, part.w, part.h, w, h, packed};
}

// Only refreshes an entry that exists; it neither adds one nor starts a copy.
void TextureCache::stillShown(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                              const SDL_Color& tint) {
    if (auto it = scaled_.find(keyOf(sprite, part, w, h, tint)); it != scaled_.end())
        it->second.lastUsed = paintedFrame_;
}

const ScaledCopy* TextureCache::scaled(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                                       const SDL_Color& tint) {
    if (w <= 0 || h <= 0 || part.w <= 0 || part.h <= 0) return nullptr;
    auto [it, added] = scaled_.try_emplace(keyOf(sprite, part, w, h, tint));
    ScaledEntry& entry = it->second;
    if (added) entry.firstAsked = paintedFrame_;
    entry.lastUsed = paintedFrame_;
    // Asked first in painted frame 10, a copy is refused for all of that frame and made on a
    // request in frame 11 or later. A part whose size changes each frame gets a new key each time
    // and never comes this far.
    if (!entry.made && paintedFrame_ > entry.firstAsked) {
        entry.made = makeScaled(sprite, part, w, h, tint, entry.copy);
        entry.firstAsked =
            paintedFrame_;  // a failed copy is tried again a frame later, not every draw
    }
    // The pointer survives later insertions, as unordered_map does not move its elements, but not
    // a collect() that drops the entry.
    return entry.made ? &entry.copy : nullptr;
}

// Scaled the way SDL scales a 32-bit picture when blitting: a linear stretch in the picture's
// own format; then tinted the way SDL modulates colour and alpha, in the screen's format.
bool TextureCache::makeScaled(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                              const SDL_Color& tint, ScaledCopy& copy) {
    const Image& image = sprite.image();
    if (image.empty() || part.x < 0 || part.y < 0 || part.x + part.w > image.width ||
        part.y + part.h > image.height)
        return false;
    // Wraps the picture's bytes without copying them; they are only read, and the surface is freed
    // before returning.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.bytes.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool made = false;
    if (source && stretched && SDL_SoftStretchLinear(source, &part, stretched, nullptr) == 0) {
        std::vector<Uint32> pixels(std::size_t(w) * h);
        bool opaque = true, uniform = true;
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const Uint8*>(stretched->pixels) + y * stretched->pitch;
            for (int x = 0; x < w; ++x) {
                const Uint8* p = row + x * 4;  // R, G, B, A in memory
                // Integer modulation rounds down: 200 with tint 128 gives 25600 / 255 = 100, and
                // tint 255 leaves a channel unchanged.
                const Uint32 r = p[0] * tint.r / 255u, g = p[1] * tint.g / 255u,
                             b = p[2] * tint.b / 255u, a = p[3] * tint.a / 255u;
                const Uint32 argb = a << 24 | r << 16 | g << 8 | b;
                pixels[std::size_t(y) * w + x] = argb;
                opaque = opaque && a == 255;
                // pixels[0] is written in the first pass, so the first pixel compares with itself
                // and later ones with it.
                uniform = uniform && argb == pixels[0];
            }
        }
        copy.opaque = opaque;
        copy.uniform = uniform;
        const Uint32 first = pixels[0];
        copy.r = Uint8(first >> 16);
        copy.g = Uint8(first >> 8);
        copy.b = Uint8(first);
        copy.a = Uint8(first >> 24);
        // One colour throughout needs no texture; the caller can fill with r, g, b, a.
        if (uniform) {
            made = true;
        } else {
            copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, w, h);
            if (copy.texture) {
                SDL_UpdateTexture(copy.texture, nullptr, pixels.data(), w * 4);
                SDL_SetTextureBlendMode(copy.texture,
                                        opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                made = true;
            }
        }
    }
    if (stretched) SDL_FreeSurface(stretched);
    if (source) SDL_FreeSurface(source);
    return made;
}

}  // namespace ts
