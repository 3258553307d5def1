#include <SDL.h>

#include <string>

#include "engine/device/device_reset.h"
#include "engine/device/device_services.h"
#include "engine/net/url_parts.h"
#include "platform/device.h"
#include "platform/log.h"

namespace ts {
namespace {

std::vector<std::string>& opened() {
    static std::vector<std::string> urls;
    return urls;
}

// Headless runs (no display, or SDL's dummy and offscreen video) only record what they would open.
bool haveDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    return name != "dummy" && name != "offscreen";
}

// For the one-line log: a refused address may carry anything.
std::string printable(std::string_view url) {
    std::string out(url);
    for (char& c : out)
        if ((unsigned char)c < ' ' || c == 0x7f) c = '?';
    return out;
}

}  // namespace

bool Application::openURL(std::string_view url) {
    if (!isWebUrl(url)) {
        Log::warning("openURL refused (only http and https addresses with a host are opened): " +
                     printable(url));
        return false;
    }
    std::string text(url);
    opened().push_back(text);
    Log::info("openURL " + text);
    if (haveDisplay() && SDL_OpenURL(text.c_str()) != 0)
        Log::warning(std::string("openURL: the system could not open it: ") + SDL_GetError());
    return true;
}

std::vector<std::string> openedUrls() {
    return opened();
}

void device_reset::urls() {
    opened().clear();
}

}  // namespace ts
