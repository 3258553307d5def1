#include "png_writer.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace ts::artgen {

namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

std::vector<uint8_t> rgbaBytes(const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    uint8_t* p = pixels.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            const Color& c = canvas.at(x, y);
            uint8_t a = toByte(c.a);
            // Fully transparent pixels carry no colour, which keeps files small and stable.
            p[0] = a ? toByte(c.r) : 0;
            p[1] = a ? toByte(c.g) : 0;
            p[2] = a ? toByte(c.b) : 0;
            p[3] = a;
        }
    return pixels;
}

// Kept apart from the vectors above: libpng reports errors by longjmp back into this frame.
bool encode(std::FILE* file, int w, int h, const std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // zlib's default level: level 9 made the files 8% smaller and the whole run four times
    // slower.
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path) {
    std::vector<uint8_t> pixels = rgbaBytes(canvas);
    std::vector<png_bytep> rows(static_cast<size_t>(canvas.height()));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = pixels.data() + y * static_cast<size_t>(canvas.width()) * 4;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool encoded = encode(file, canvas.width(), canvas.height(), rows);
    const bool closed = std::fclose(file) == 0;
    return encoded && closed;
}

}  // namespace ts::artgen
