/*
 * Reads PNG files into pictures and gives each picture an id of its own. A loader registered
 * during static initialisation hands a file's pixels to Sprite::fromImage, which checks their
 * layout before the constructor runs. On destruction the id goes to TextureCache, which can then
 * drop what it made from the picture.
 */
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

std::shared_ptr<void> loadSpriteFile(const std::filesystem::path& base) {
    std::filesystem::path file = base;
    // Appended rather than replacing an extension, so a base such as a.b reads a.b.png.
    file += ".png";
    Image image = loadPngFile(file);
    if (image.empty()) return nullptr;
    // The picture is named by its resource path, the part below the resources folder.
    std::string name = base.lexically_relative(Resources::directory()).generic_string();
    if (name.empty() || name.starts_with("..")) name = base.filename().string();
    return Sprite::fromImage(std::move(name), std::move(image));
}

// Pictures load wherever the engine runs, with or without a window.
const bool spriteLoaderRegistered = [] {
    Resources::registerLoader<Sprite>(&loadSpriteFile);
    return true;
}();

}  // namespace

Sprite::Sprite(std::string name, Image rgba)
    : name_(std::move(name)), image_(std::move(rgba)), id_(nextSpriteId++) {
    (void)spriteLoaderRegistered;
}

Sprite::~Sprite() {
    TextureCache::spriteGone(id_);
}

std::shared_ptr<Sprite> Sprite::fromImage(std::string name, Image rgba) {
    // Pixels of the wrong size become an empty image, so callers still get a picture and not
    // nullptr.
    if (rgba.channels != 4 || rgba.bytes.size() != std::size_t(rgba.width) * rgba.height * 4) {
        Log::warning("picture \"" + name + "\" needs RGBA pixels of its size");
        rgba = Image{};
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::move(rgba)));
}

}  // namespace ts
