/*
 * Fits the main camera's orthographic size to the screen once, at start, from a table of known
 * pixel sizes. The screen size is also logged and kept for the inspector.
 */
#include "pieces/camera_resolution.h"

#include <string>

#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/rendering.h"

namespace ts {
namespace {

struct ScreenFit {
    int width, height;
    float orthographicSize;
};

constexpr ScreenFit kFits[] = {
    {480, 800, 2.3f},   {720, 1600, 2.9f},  {720, 1280, 2.3f},  {1080, 2160, 2.6f},
    {1080, 1920, 2.3f}, {1440, 2960, 2.7f}, {1440, 2560, 2.3f},
};

}  // namespace

// Both sides must match exactly and in this order: 1080 by 2160 gives 2.6, while 2160 by 1080
// gives nothing, and start then leaves the camera's size as it was.
std::optional<float> CameraResolution::orthographicSizeFor(int width, int height) {
    for (const ScreenFit& f : kFits)
        if (f.width == width && f.height == height) return f.orthographicSize;
    return std::nullopt;
}

void CameraResolution::start() {
    const int width = Screen::width(), height = Screen::height();
    Log::info("Resolution - (" + std::to_string(width) + ", " + std::to_string(height) + ")");
    resWidth = float(width);
    resHeight = float(height);
    if (auto size = orthographicSizeFor(width, height))
        if (Camera* camera = Camera::main()) camera->orthographicSize = *size;
}

void CameraResolution::inspect(Inspector& in) {
    static const MemberTable<CameraResolution> members{
        {"resWidth", &CameraResolution::resWidth},
        {"resHeight", &CameraResolution::resHeight},
    };
    members.list(*this, in);
}

}  // namespace ts
