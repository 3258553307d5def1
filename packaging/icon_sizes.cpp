// icon_sizes ARTWORK.png OUT_DIR NAME SIZE...: the game's icon at each size for the desktop's
// icon theme, as OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png. Each pixel is the average of the artwork's
// pixels under it (alpha-weighted, so transparent edges do not darken), which keeps the small
// sizes smooth where sampling would alias.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Pixels lie row by row without padding, so pixel (x, y) starts at 4 * (y * width + x). An empty
// list means that loading failed.
struct Rgba {
    std::vector<float> pixels;  ///< premultiplied, four floats a pixel
    int width = 0, height = 0;
};

// Which source pixels a destination pixel covers along one axis, and by how much.
struct Tap {
    // Index of the first source pixel covered; the weights belong to it and the pixels right after
    // it.
    int from;
    std::vector<float> weights;
};

// Splits the source axis into equal spans and weighs each pixel by its overlap with the span, so
// each set of weights sums to about 1. From 5 pixels to 2 the scale is 2.5: the first tap starts
// at 0 with 0.4, 0.4, 0.2, the second at 2 with 0.2, 0.4, 0.4. The target must be above zero.
std::vector<Tap> taps(int source, int target) {
    std::vector<Tap> out;
    const double scale = double(source) / target;
    for (int d = 0; d < target; ++d) {
        const double lo = d * scale, hi = (d + 1) * scale;
        Tap t{int(lo), {}};
        // The test against source keeps a span end that rounds slightly too high from reading past
        // the last pixel.
        for (int s = t.from; s < source && s < hi; ++s)
            t.weights.push_back(float((std::min(hi, s + 1.0) - std::max(lo, double(s))) / scale));
        out.push_back(std::move(t));
    }
    return out;
}

Rgba load(const char* file) {
    Rgba image;
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond 4 * width bytes.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float alpha = row[4 * x + 3] / 255.0f;
            for (int c = 0; c < 3; ++c) image.pixels.push_back(row[4 * x + c] / 255.0f * alpha);
            image.pixels.push_back(alpha);
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

// Expects a loaded source and a positive size; main checks both. Width and height are scaled
// separately, so artwork that is not square is squeezed into the square.
bool writeScaled(const Rgba& source, int size, const std::filesystem::path& file) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return false;
    const std::vector<Tap> across = taps(source.width, size), down = taps(source.height, size);
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t j = 0; j < down[y].weights.size(); ++j)
                for (std::size_t i = 0; i < across[x].weights.size(); ++i) {
                    const float w = down[y].weights[j] * across[x].weights[i];
                    const std::size_t at =
                        4 * ((down[y].from + j) * std::size_t(source.width) + across[x].from + i);
                    for (int c = 0; c < 4; ++c) sum[c] += w * source.pixels[at + c];
                }
            const float alpha = sum[3];
            // Dividing by alpha undoes the premultiplication. Opaque red and a clear pixel in
            // equal parts sum to red 0.5 and alpha 0.5, giving red 255 and alpha 128. Fully clear
            // pixels skip the division, and adding 0.5 rounds to nearest.
            for (int c = 0; c < 3; ++c)
                row[4 * x + c] = Uint8(alpha > 0 ? std::min(1.0f, sum[c] / alpha) * 255 + 0.5f : 0);
            row[4 * x + 3] = Uint8(std::min(1.0f, alpha) * 255 + 0.5f);
        }
    }
    // The error is not examined here; a directory that could not be made shows up as a failed
    // save.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const bool saved = IMG_SavePNG(out, file.string().c_str()) == 0;
    SDL_FreeSurface(out);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon_sizes ARTWORK.png OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const Rgba artwork = load(argv[1]);
    if (artwork.pixels.empty()) {
        std::fprintf(stderr, "icon_sizes: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int failures = 0;
    for (int k = 4; k < argc; ++k) {
        // Text that is not a number becomes 0, which the range test below refuses.
        const int size = std::atoi(argv[k]);
        const std::string side = std::to_string(size);
        const std::filesystem::path file = std::filesystem::path(argv[2]) / (side + "x" + side) /
                                           "apps" / (std::string(argv[3]) + ".png");
        // Sizes above the artwork's are refused rather than enlarged. A failed size is counted and
        // the remaining ones are still written.
        if (size <= 0 || size > artwork.width || size > artwork.height ||
            !writeScaled(artwork, size, file)) {
            std::fprintf(stderr, "icon_sizes: cannot write a %s-pixel icon\n", argv[k]);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
