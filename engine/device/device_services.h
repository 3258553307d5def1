#pragma once
// The engine's side of platform/device.h: hooks for the window, overrides for the driver and
// tests, and what the game asked of the device.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ts {

/// How long a vibration shakes the picture, in seconds.
inline constexpr float kVibrationSeconds = 0.3f;

/// The drawing code's shake: called with kVibrationSeconds on every vibration. Empty clears it.
void setShakeHook(std::function<void(float seconds)> hook);
/// Vibrations since start (or since resetDeviceState).
int vibrationCount();

/// Forces reachability (the driver's `network`, `--offline`, tests); nullopt asks the system again.
void setReachabilityOverride(std::optional<bool> reachable);
/// What the operating system says now: a non-loopback interface that is up and running with an
/// address other than a link-local one. Application code goes through Device::networkReachable.
bool systemNetworkReachable();

/// URLs handed to the system since start (or since resetDeviceState); refused ones are not here.
std::vector<std::string> openedUrls();

/// Where Application::temporaryCachePath points; the engine sets `<data directory>/cache`.
/// Until set (or when set empty) it is a folder in the system's temporary directory.
void setCacheDirectory(std::filesystem::path directory);
/// The cache folder of a data directory.
std::filesystem::path cacheDirectoryIn(const std::filesystem::path& dataDirectory);

/// A fresh start: no vibrations, no URLs, no reachability override, no shake hook.
void resetDeviceState();

}  // namespace ts
