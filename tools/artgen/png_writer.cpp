#include "png_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace ts::artgen {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Filters one row with the filter that gives the smallest sum of magnitudes (the usual heuristic).
void filterRow(const uint8_t* row, const uint8_t* prev, size_t n, std::vector<uint8_t>& out) {
    std::vector<uint8_t> best, trial(n);
    long bestScore = -1;
    for (int f = 0; f < 5; ++f) {
        long score = 0;
        for (size_t i = 0; i < n; ++i) {
            int a = i >= 4 ? row[i - 4] : 0, b = prev ? prev[i] : 0;
            int c = (i >= 4 && prev) ? prev[i - 4] : 0;
            int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
            trial[i] = static_cast<uint8_t>(row[i] - pred);
            score += trial[i] < 128 ? trial[i] : 256 - trial[i];
        }
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = trial;
            best.insert(best.begin(), static_cast<uint8_t>(f));
        }
    }
    out.insert(out.end(), best.begin(), best.end());
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path) {
    const int w = canvas.width(), h = canvas.height();
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(stride * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color& c = canvas.at(x, y);
            uint8_t* p = &pixels[y * stride + x * 4];
            uint8_t a = toByte(c.a);
            // Fully transparent pixels carry no colour, which keeps files small and stable.
            p[0] = a ? toByte(c.r) : 0;
            p[1] = a ? toByte(c.g) : 0;
            p[2] = a ? toByte(c.b) : 0;
            p[3] = a;
        }
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * h);
    for (int y = 0; y < h; ++y)
        filterRow(&pixels[y * stride], y ? &pixels[(y - 1) * stride] : nullptr, stride, raw);

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(w));
    put32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit, RGBA, deflate, adaptive, no interlace
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace ts::artgen
