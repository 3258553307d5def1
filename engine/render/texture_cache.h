#pragma once
// Pictures uploaded to one SDL renderer, by picture id. A texture is made when a picture is
// first drawn and freed at the next collect() after the picture itself is gone.

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace ts {

class Sprite;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture's texture, uploaded now if needed; nullptr for an empty picture.
    SDL_Texture* get(const Sprite& sprite);
    /// Frees the textures of pictures that have been destroyed.
    void collect();
    std::size_t size() const { return textures_.size(); }

    /// Called by a picture's destructor (from any thread).
    static void spriteGone(std::uint64_t id);

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
    std::mutex goneMutex_;
    std::vector<std::uint64_t> gone_;
};

}  // namespace ts
