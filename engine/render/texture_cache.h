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

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Color;

namespace ts {

class Sprite;

/// A part of a picture scaled to the size it is drawn at, its tint already applied.
struct ScaledCopy {
    SDL_Texture* texture = nullptr;  ///< ARGB8888, no colour or alpha modulation left to do
    bool opaque = false;             ///< every pixel is opaque: copying needs no blending
    bool uniform = false;            ///< every pixel is `colour` (then there is no texture)
    std::uint8_t r = 0, g = 0, b = 0, a = 0;  ///< the colour of a uniform copy
};

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture's texture, uploaded now if needed; nullptr for an empty picture.
    SDL_Texture* get(const Sprite& sprite);
    /// The part `part` of the picture scaled to `w` x `h` pixels with linear filtering (the
    /// pixels the software renderer's own scaling gives) and multiplied by `tint`. nullptr the
    /// first frame a part, size and tint is asked for (one that changes every frame is not worth
    /// a copy) and for an empty picture.
    const ScaledCopy* scaled(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                             const SDL_Color& tint);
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
        int x, y, pw, ph;  // the part
        int w, h;
        std::uint32_t tint;
        bool operator==(const ScaledKey& o) const;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        ScaledCopy copy;
        bool made = false;
        long long firstAsked = 0;
        long long lastUsed = 0;
    };
    bool makeScaled(const Sprite& sprite, const SDL_Rect& part, int w, int h, const SDL_Color& tint,
                    ScaledCopy& copy);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    long long frame_ = 0;
    std::mutex goneMutex_;
    std::vector<std::uint64_t> gone_;
};

}  // namespace ts
