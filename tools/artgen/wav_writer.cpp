/*
 * Writes a 44-byte header and then the samples, with every number in little-endian order.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace ts::artgen {

namespace {
void put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

bool writeWav(const std::vector<float>& samples, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of fmt chunk, 8 of data header, then the
    // samples.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);  // fmt chunk size
    put(out, 1, 2);   // PCM
    put(out, 1, 2);   // mono
    put(out, kSampleRate, 4);
    put(out, kSampleRate * 2, 4);  // byte rate
    put(out, 2, 2);                // block align
    put(out, 16, 2);               // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Going through int16_t keeps the two's complement bits: -1 is stored as FF FF.
        put(out, static_cast<uint32_t>(static_cast<int16_t>(v)), 2);
    }
    // A failed open also ends here as false, since writes to a failed stream do nothing.
    return static_cast<bool>(out);
}

}  // namespace ts::artgen
