#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/device/device_reset.h"
#include "engine/device/device_services.h"
#include "platform/device.h"
#include "platform/log.h"

namespace ts {
namespace {

std::vector<std::string>& opened() {
    static std::vector<std::string> urls;
    return urls;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// A web address with a host, and nothing a shell or a browser could read as something else.
bool isWebAddress(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme = lowered(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(colon + 3);
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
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
    if (!isWebAddress(url)) {
        Log::warning("openURL refused (only http and https are opened): " + printable(url));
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
