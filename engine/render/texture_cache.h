#pragma once
// Pictures uploaded to one SDL renderer, by picture id. A texture is made when a picture is
// first drawn and freed at the next collect() after the picture itself is gone.
//
// It also keeps copies of parts of pictures already scaled to the size they are drawn at: the
// software renderer would otherwise rescale (with linear filtering) on every draw. There a
// picture's full-size texture is only drawn until its copies are made, so it is freed once it
// has not been drawn for a while, as a copy is.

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

    /// The picture's full-size texture, to draw from now: uploaded if needed; nullptr for an
    /// empty picture.
    SDL_Texture* get(const Sprite& sprite);
    /// The part `part` of the picture scaled to `w` x `h` pixels with linear filtering (the
    /// pixels the software renderer's own scaling gives) and multiplied by `tint`. nullptr the
    /// first frame a part, size and tint is asked for (one that changes every frame is not worth
    /// a copy) and for an empty picture.
    const ScaledCopy* scaled(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                             const SDL_Color& tint);
    /// The scaled copy of that part, size and tint stays on screen though it is not drawn
    /// again this frame: it is kept as if it were.
    void stillShown(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                    const SDL_Color& tint);
    /// Starts a frame (`painting`: one that draws something again): frees the textures of
    /// pictures that have been destroyed, the full-size textures not drawn from for a while (on
    /// the software renderer) and the scaled copies neither drawn nor still shown in a while of
    /// painting frames. A still screen keeps its copies, whose making is the costly part.
    void collect(bool painting = true);
    /// Drawing on the CPU: pictures are drawn from scaled copies.
    bool software() const { return software_; }
    /// Full-size textures held, and their bytes.
    std::size_t size() const { return textures_.size(); }
    std::size_t textureBytes() const;
    /// The picture's full-size texture is held.
    bool holds(const Sprite& sprite) const;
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
    static ScaledKey keyOf(const Sprite& sprite, const SDL_Rect& part, int w, int h,
                           const SDL_Color& tint);
    bool makeScaled(const Sprite& sprite, const SDL_Rect& part, int w, int h, const SDL_Color& tint,
                    ScaledCopy& copy);

    struct FullTexture {
        SDL_Texture* texture = nullptr;  // nullptr: the upload failed (not tried again)
        std::size_t bytes = 0;
        long long lastDrawn = 0;
    };

    SDL_Renderer* renderer_;
    bool software_ = false;  // full-size textures are freed once their copies are drawn instead
    std::unordered_map<std::uint64_t, FullTexture> textures_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    long long frame_ = 0;
    long long paintedFrame_ = 0;
    std::mutex goneMutex_;
    std::vector<std::uint64_t> gone_;
};

}  // namespace ts
