#pragma once
// Fits the main camera to the screen once at start: known phone screen sizes get the
// orthographic size that shows the whole board; any other size keeps the scene's camera.

#include <optional>

#include "platform/behaviour.h"

namespace ts {

class CameraResolution : public Behaviour {
  public:
    /// The screen size in pixels, as read at start.
    float resWidth = 0, resHeight = 0;

    /// The orthographic size for a screen of `width` x `height` pixels, if it is a known one.
    static std::optional<float> orthographicSizeFor(int width, int height);

    void start() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
