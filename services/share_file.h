#pragma once
// The one file both shares write and hand to the share sheet.

#include <string>

#include "platform/rendering.h"

namespace ts {

/// The share file: "sharedimg.png" in the app's temporary cache folder.
std::string shareFilePath();
/// Encodes `image` as PNG over the share file; false (logged) when it could not be written, so
/// that nothing half-written or stale is ever shared.
bool writeShareImage(const Image& image);

}  // namespace ts
