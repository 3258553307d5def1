/*
 * While a full-screen ad shows, takes each press and passes it on as a fraction of the screen: x
 * 270 of 1080 becomes 0.25.
 */
#include "engine/input/ad_pointer_layer.h"

#include "engine/ads/ad_network.h"
#include "engine/input/input_system.h"

namespace ts {

bool AdPointerLayer::adCoversGame() {
    return AdNetwork::instance().fullScreenAdShowing();
}

bool AdPointerLayer::press(Vec2 screen) {
    if (!adCoversGame()) return false;
    const Vec2 size = input_.screenSize();
    if (size.x > 0 && size.y > 0)
        AdNetwork::instance().pressAt(screen.x / size.x, screen.y / size.y);
    return true;
}

}  // namespace ts
