/*
 * Creates sprites from pixels in memory or from a decoder that runs on first use, and registers
 * the picture loader with Resources. Each sprite takes an id from an atomic counter, and its
 * destructor passes that id to the texture cache.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/render/image_io.h"
#include "engine/render/texture_cache.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {

namespace {

std::atomic<std::uint64_t> nextSpriteId{1};

std::string resourceName(const std::filesystem::path& base) {
    // The picture is named by its resource path, the part below the resources folder.
    std::string name = base.lexically_relative(Resources::directory()).generic_string();
    // A base outside the resources folder gives an empty path or one starting with "..", so the
    // bare file name is used.
    if (name.empty() || name.starts_with("..")) name = base.filename().string();
    return name;
}

std::shared_ptr<void> loadSpriteFile(const std::filesystem::path& base) {
    std::filesystem::path file = base;
    file += ".png";
    // The size now, the pixels when first drawn.
    int width = 0, height = 0;
    if (!readPngSize(file, width, height)) return nullptr;
    return Sprite::onDemand(resourceName(base), width, height,
                            [file] { return loadPngFile(file); });
}

// Pictures load wherever the engine runs, with or without a window.
const bool spriteLoaderRegistered = [] {
    Resources::registerLoader<Sprite>(&loadSpriteFile);
    return true;
}();

}  // namespace

Sprite::Sprite(std::string name, Image rgba)
    : name_(std::move(name)),
      width_(rgba.width),
      height_(rgba.height),
      image_(std::move(rgba)),
      id_(nextSpriteId++) {
    (void)spriteLoaderRegistered;
}

Sprite::Sprite(std::string name, int width, int height, std::function<Image()> decode)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      decode_(std::move(decode)),
      id_(nextSpriteId++) {}

const Image& Sprite::image() const {
    // Callers on several threads wait for a single decode. If decode_ throws, the flag stays unset
    // and the next call tries again.
    std::call_once(decodeOnce_, [this] {
        if (!decode_) return;
        Image decoded = decode_();
        // The pixels must match the size announced at creation. On a mismatch image_ stays as it
        // was, and SdlPainter skips pictures whose image is empty.
        if (decoded.channels == 4 && decoded.width == width_ && decoded.height == height_ &&
            decoded.bytes.size() == std::size_t(width_) * height_ * 4) {
            image_ = std::move(decoded);
        } else {
            Log::warning("picture \"" + name_ + "\" could not be decoded");
        }
        // Dropped after success or mismatch alike: what it captured is released, and a picture
        // that failed is not decoded again.
        decode_ = nullptr;
    });
    return image_;
}

Sprite::~Sprite() {
    TextureCache::spriteGone(id_);
}

std::shared_ptr<Sprite> Sprite::fromImage(std::string name, Image rgba) {
    // Bad input still yields a sprite, holding an empty image, rather than null.
    if (rgba.channels != 4 || rgba.bytes.size() != std::size_t(rgba.width) * rgba.height * 4) {
        Log::warning("picture \"" + name + "\" needs RGBA pixels of its size");
        rgba = Image{};
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::move(rgba)));
}

std::shared_ptr<Sprite> Sprite::onDemand(std::string name, int width, int height,
                                         std::function<Image()> make) {
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(name), std::max(width, 0), std::max(height, 0), std::move(make)));
}

}  // namespace ts
