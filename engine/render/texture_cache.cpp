#include "engine/render/texture_cache.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/rendering.h"

namespace ts {
namespace {
std::mutex liveMutex;
TextureCache* live = nullptr;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    std::lock_guard lock(liveMutex);
    live = this;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(liveMutex);
        if (live == this) live = nullptr;
    }
    for (auto& [id, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

void TextureCache::spriteGone(std::uint64_t id) {
    std::lock_guard lock(liveMutex);
    if (!live) return;
    std::lock_guard goneLock(live->goneMutex_);
    live->gone_.push_back(id);
}

void TextureCache::collect() {
    std::vector<std::uint64_t> gone;
    {
        std::lock_guard lock(goneMutex_);
        gone.swap(gone_);
    }
    for (std::uint64_t id : gone) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            if (it->second) SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
    }
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
    if (auto it = textures_.find(sprite.id()); it != textures_.end()) return it->second;
    const Image& image = sprite.image();
    if (image.empty()) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::warning("picture \"" + sprite.name() + "\" could not be uploaded: " + SDL_GetError());
        textures_.emplace(sprite.id(), nullptr);
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.bytes.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.emplace(sprite.id(), texture);
    return texture;
}

}  // namespace ts
