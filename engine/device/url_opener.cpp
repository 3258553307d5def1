#include <SDL.h>
#include <unistd.h>

#include <string>

#include "engine/core/log_routing.h"
#include "engine/device/child_process.h"
#include "engine/device/device_reset.h"
#include "engine/device/device_services.h"
#include "engine/device/url_launch.h"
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

// The system's own way: on Linux and the BSDs SDL would start xdg-open with the game's
// terminal as its output.
bool handToSystem(const std::string& url) {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    return launchUrlOpener(url);
#else
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::warning(std::string("openURL: the system could not open it: ") + SDL_GetError());
    return false;
#endif
}

}  // namespace

bool launchUrlOpener(const std::string& url, const std::string& opener) {
    if (!programAvailable(opener)) {
        Log::warning("openURL: " + opener + " is not installed, so " + url +
                     " cannot be opened in a browser");
        return false;
    }
    // A shell puts the opener in the background and ends at once, so nothing is left to wait
    // for (a browser may run for as long as it likes); the address is its argument, not code.
    const int log = logFileForChildOutput();
    const int shell =
        startChild({"/bin/sh", "-c", "\"$0\" \"$1\" &", opener, url}, ChildOutput{log, log});
    if (log >= 0) close(log);
    if (shell < 0 || finishChild(shell, 5) != 0) {
        Log::warning("openURL: " + opener + " could not be started for " + url);
        return false;
    }
    return true;
}

bool Application::openURL(std::string_view url) {
    if (!isWebUrl(url)) {
        Log::warning("openURL refused (only http and https addresses with a host are opened): " +
                     printable(url));
        return false;
    }
    std::string text(url);
    opened().push_back(text);
    Log::info("openURL " + text);
    if (haveDisplay()) handToSystem(text);
    return true;
}

std::vector<std::string> openedUrls() {
    return opened();
}

void device_reset::urls() {
    opened().clear();
}

}  // namespace ts
