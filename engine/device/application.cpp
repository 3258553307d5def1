/*
 * Answers the game's questions about its build and platform from configuration, with built-in
 * fallbacks, and hands out the cache folder. The folder path is shared state: setCacheDirectory
 * replaces it and temporaryCachePath reads it on each call, so a later change takes effect at
 * once. Quitting is only a request passed to the running engine.
 */
#include <cctype>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/device/device_reset.h"
#include "engine/device/device_services.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"

#ifndef TS_VERSION
#define TS_VERSION "0.0.0"
#endif

namespace ts {
namespace {

constexpr const char* kDefaultIdentifier = "com.tumbleshot.game";

std::filesystem::path& cacheDirectory() {
    static std::filesystem::path dir;
    return dir;
}

std::string lowered(std::string s) {
    // The cast keeps a byte above 127 from reaching tolower as a negative int, which is undefined
    // behaviour.
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

}  // namespace

std::string Application::version() {
    std::string configured = Config::getString("app.version");
    return configured.empty() ? TS_VERSION : configured;
}

std::string Application::identifier() {
    std::string configured = Config::getString("app.identifier");
    return configured.empty() ? kDefaultIdentifier : configured;
}

PlatformKind Application::platform() {
    // Case is ignored: "iOS" becomes "ios" and gives IPhone.
    std::string kind = lowered(Config::getString("app.platform"));
    if (kind.empty() || kind == "desktop") return PlatformKind::Desktop;
    if (kind == "android") return PlatformKind::Android;
    if (kind == "iphone" || kind == "ios") return PlatformKind::IPhone;
    Log::warning("app.platform \"" + kind + "\" is not desktop, android or iphone; using desktop");
    return PlatformKind::Desktop;
}

std::string Application::temporaryCachePath() {
    std::filesystem::path dir = cacheDirectory();
    std::error_code ec;
    if (dir.empty()) dir = std::filesystem::temp_directory_path(ec) / "tumbleshot" / "cache";
    // Runs on every call, so a folder deleted meanwhile is made again; on failure the path is
    // still returned.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::warning("cache folder " + dir.string() + " cannot be created: " + ec.message());
    return dir.string();
}

void Application::quit() {
    if (Engine* engine = Engine::current()) {
        engine->requestQuit();
    } else {
        Log::warning("quit asked with no engine running");
    }
}

void setCacheDirectory(std::filesystem::path directory) {
    cacheDirectory() = std::move(directory);
}

std::filesystem::path cacheDirectoryIn(const std::filesystem::path& dataDirectory) {
    // Empty stays empty to keep the temporary-directory fallback; joining would give the relative
    // path "cache".
    return dataDirectory.empty() ? std::filesystem::path{} : dataDirectory / "cache";
}

void resetDeviceState() {
    device_reset::vibrations();
    device_reset::urls();
    device_reset::reachability();
}

}  // namespace ts
