#pragma once
// Pictures uploaded to one SDL renderer, by picture id. A texture is made when a picture is
// first drawn and freed at the next collect() after the picture itself is gone.
//
// It also keeps copies of parts of pictures already scaled to the size they are drawn at: the
// software renderer would otherwise rescale (with linear filtering) on every draw.

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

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
    /// The part `part` of the picture scaled to `w` x `h` pixels with linear filtering, the same
    /// pixels the software renderer's own scaling gives. nullptr the first frame a part and size
    /// is asked for (a size that changes every frame is not worth a copy) and for an empty picture.
    SDL_Texture* scaled(const Sprite& sprite, const SDL_Rect& part, int w, int h);
    /// Starts a frame: frees the textures of pictures that have been destroyed and the scaled
    /// copies not drawn for a while.
    void collect();
    std::size_t size() const { return textures_.size(); }
    /// Scaled copies held (made or waiting for a second frame).
    std::size_t scaledCount() const { return scaled_.size(); }

    /// Called by a picture's destructor (from any thread).
    static void spriteGone(std::uint64_t id);

private:
    struct ScaledKey {
        std::uint64_t id;
        SDL_Rect part;
        int w, h;
        bool operator==(const ScaledKey& o) const;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        long long firstAsked = 0;
        long long lastUsed = 0;
    };
    SDL_Texture* makeScaled(const Sprite& sprite, const SDL_Rect& part, int w, int h);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    long long frame_ = 0;
    std::mutex goneMutex_;
    std::vector<std::uint64_t> gone_;
};

}  // namespace ts
