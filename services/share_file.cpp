/*
 * Names the share file and writes a picture to it as PNG.
 */
#include "services/share_file.h"

#include <filesystem>

#include "platform/device.h"
#include "platform/log.h"

namespace ts {

std::string shareFilePath() {
    return (std::filesystem::path(Application::temporaryCachePath()) / "sharedimg.png").string();
}

bool writeShareImage(const Image& image) {
    const std::vector<std::uint8_t> png = encodePng(image);
    // An empty encoding stops here, before the existing file is overwritten with nothing.
    if (png.empty()) {
        Log::warning("share: the picture could not be encoded");
        return false;
    }
    return File::writeAllBytes(shareFilePath(), png);
}

}  // namespace ts
