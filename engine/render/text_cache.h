#pragma once
// Text over SDL2_ttf: the DejaVu fonts at each pixel size, and rendered lines kept as white
// textures (tinted when drawn) while they keep being drawn.

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace ts {

class TextCache {
  public:
    /// A rendered line: its texture (nullptr for an empty line or without fonts) and size.
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The line rendered at `size` pixels, made now if needed.
    const Line& line(std::string_view text, int size, bool bold);
    /// Width of `text` in pixels without rendering it.
    int width(std::string_view text, int size, bool bold);
    /// Baseline-to-baseline distance of the font.
    int lineSkip(int size, bool bold);
    /// Splits `text` at '\n' and, with `wrapWidth` > 0, between words to fit that width (a word
    /// wider than that is broken between characters).
    std::vector<std::string> breakLines(std::string_view text, int size, bool bold,
                                        float wrapWidth);

    /// Frees lines not drawn for a while; run once a frame.
    void endFrame();
    bool hasFonts() const { return fontsFound_; }

  private:
    TTF_Font* font(int size, bool bold);
    using Key = std::tuple<std::string, int, bool>;
    // Looks lines up by a string_view without building a string on every draw.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view ta = std::get<0>(a), tb = std::get<0>(b);
            if (ta != tb) return ta < tb;
            if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
            return std::get<2>(a) < std::get<2>(b);
        }
    };
    struct Entry {
        Line line;
        long long lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    bool fontsFound_ = false;
    bool ownsTtf_ = false;
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry, KeyLess> lines_;
    long long frame_ = 0;
};

}  // namespace ts
