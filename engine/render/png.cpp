/*
 * Decodes PNG files and byte buffers into RGBA images, encodes images to PNG bytes in memory, and
 * reads a picture's size from its header alone. Both decoders end in imageFromSurface, which fixes
 * the pixel layout. File loads go through one process-wide table, shared under a mutex, that
 * answers again while a file's time and size on disk stay the same. Failures come back as an empty
 * image, an empty vector or false.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/render/image_io.h"

namespace ts {

// The caller keeps ownership of surface; only the converted copy is freed here. Null is accepted,
// so both decoders can pass a failed load straight in and get an empty image.
Image imageFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image image{rgba->w, rgba->h, 4, std::vector<std::uint8_t>(std::size_t(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because the surface's pitch may include padding while the
        // image is tightly packed: at 5 pixels wide, row 2 starts at byte 40 of the image but at 2
        // * pitch in the surface.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.bytes.begin() + std::size_t(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

namespace {

Image decodePngFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    Image image = imageFromSurface(loaded);
    if (loaded) SDL_FreeSurface(loaded);
    return image;
}

// Every scene build loads the same pictures again (simulate builds one match after another in
// one process): each file is decoded once, and again only when it changes on disk. A window
// turns this off: there every picture shown is already held twice, as a picture and as a
// texture, and a third copy of each would outlive the scene that showed it.
struct DecodedFile {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    Image image;
};

struct DecodedFiles {
    std::mutex guard;
    std::map<std::filesystem::path, DecodedFile> files;
    bool keep = true;
};

DecodedFiles& decodedFiles() {
    static DecodedFiles decoded;
    return decoded;
}

}  // namespace

bool readPngSize(const std::filesystem::path& file, int& width, int& height) {
    // The signature, then the IHDR chunk: its length, its type, width and height big-endian.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: 8 of signature, then 4 each of length,
    // type, width and height.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return false;
    auto bigEndian = [&](int at) {
        // Each byte is widened before its shift, since a promoted int could overflow at << 24.
        // Bytes 00 00 01 C2 give 256 + 194 = 450.
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = int(w);
    height = int(h);
    return true;
}

void keepDecodedPictures(bool keep) {
    DecodedFiles& d = decodedFiles();
    std::lock_guard lock(d.guard);
    d.keep = keep;
    if (!keep) d.files.clear();
}

bool decodedPictureKept(const std::filesystem::path& file) {
    DecodedFiles& d = decodedFiles();
    std::lock_guard lock(d.guard);
    return d.files.contains(file);
}

Image loadPngFile(const std::filesystem::path& file) {
    std::error_code error;
    // Taken before decoding: if the file changes during the decode, the entry carries the older
    // stamp and the next load decodes again.
    const auto written = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    if (error) return decodePngFile(file);
    DecodedFiles& d = decodedFiles();
    bool keep = false;
    {
        std::lock_guard lock(d.guard);
        keep = d.keep;
        auto it = d.files.find(file);
        if (it != d.files.end() && it->second.written == written && it->second.size == size)
            return it->second.image;
    }
    // Decoded without the lock, so other loads are not held up; two threads may decode the same
    // file at once, and the later one replaces the entry.
    Image image = decodePngFile(file);
    if (!keep || image.empty()) return image;
    std::lock_guard lock(d.guard);
    // The flag is read again because keepDecodedPictures(false) may have cleared the table during
    // the decode, and an entry added now would stay behind.
    if (d.keep) d.files[file] = DecodedFile{written, size, image};
    return image;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty() || (image.channels != 3 && image.channels != 4) ||
        image.bytes.size() != std::size_t(image.width) * image.height * image.channels)
        return {};
    const Uint32 format = image.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.bytes.data()), image.width, image.height,
        image.channels * 8, image.width * image.channels, format);
    if (!surface) return {};
    std::vector<std::uint8_t> out;
    SDL_RWops* ops = SDL_AllocRW();
    ops->hidden.unknown.data1 = &out;
    ops->write = [](SDL_RWops* o, const void* data, size_t size, size_t count) -> size_t {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(o->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        sink->insert(sink->end(), bytes, bytes + size * count);
        return count;
    };
    ops->close = [](SDL_RWops* o) -> int {
        SDL_FreeRW(o);
        return 0;
    };
    // The last argument makes the save close ops, which runs the callback above and frees it; it
    // must not be used afterwards.
    const bool ok = IMG_SavePNG_RW(surface, ops, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) out.clear();
    return out;
}

Image decodePng(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return {};
    // SDL reads from the caller's bytes without copying them, so they must stay alive until the
    // close below.
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!ops) return {};
    SDL_Surface* loaded = IMG_LoadPNG_RW(ops);
    SDL_RWclose(ops);
    Image image = imageFromSurface(loaded);
    if (loaded) SDL_FreeSurface(loaded);
    return image;
}

}  // namespace ts
