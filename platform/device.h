#pragma once
// Device and application services: vibration, network reachability, the application's version,
// identifier and platform, its cache folder, writing files, opening URLs and quitting.
// Focus and pause notices reach behaviours as onApplicationFocus / onApplicationPause.
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ts {

/// The kind of device the game runs on.
enum class PlatformKind { Desktop, Android, IPhone };

class Device {
  public:
    /// One short vibration (on a desktop: a log line and a short shake of the picture).
    static void vibrate();
    /// True when the device has a network connection it could reach the internet through.
    static bool networkReachable();
};

class Application {
  public:
    /// The version name ("1.0.0").
    static std::string version();
    /// The application identifier ("com.tumbleshot.game").
    static std::string identifier();
    static PlatformKind platform();
    /// A folder for temporary files, created when first asked for; the system may empty it.
    static std::string temporaryCachePath();
    /// Hands a web address to the system's browser. Only http and https addresses with a host
    /// are opened; anything else is refused with a log line. True when the address was handed
    /// over.
    static bool openURL(std::string_view url);
    /// Asks the application to end after this frame.
    static void quit();
};

class File {
  public:
    /// Writes `bytes` to `path`, replacing the file whole or not at all, and creating missing
    /// folders. False (with a log line) when it could not be written.
    static bool writeAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace ts
