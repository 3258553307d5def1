/*
 * Counts and logs each vibration, then runs the shake hook if one is set.
 */
#include <utility>

#include "engine/device/device_reset.h"
#include "engine/device/device_services.h"
#include "platform/device.h"
#include "platform/log.h"

namespace ts {
namespace {
int vibrations = 0;
std::function<void(float)>& shakeHook() {
    static std::function<void(float)> hook;
    return hook;
}
}  // namespace

void Device::vibrate() {
    ++vibrations;
    Log::info("vibrate");
    if (shakeHook()) shakeHook()(kVibrationSeconds);
}

void setShakeHook(std::function<void(float seconds)> hook) {
    shakeHook() = std::move(hook);
}

int vibrationCount() {
    return vibrations;
}

void device_reset::vibrations() {
    // The ts:: is needed: in here the bare name means this function, not the counter.
    ts::vibrations = 0;
    shakeHook() = nullptr;
}

}  // namespace ts
