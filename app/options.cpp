#include "app/options.h"

#include <algorithm>
#include <cctype>

namespace ts {
namespace {

bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

const char* usageText() {
    return "usage: tumbleshot [options]\n"
           "  --headless          no window and no sound device\n"
           "  --frames N          run N frames, then exit\n"
           "  --seed S            seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR      where the store, cache and logs live\n"
           "  --config FILE       configuration on top of assets/config/default.json\n"
           "  --scene NAME        start at this scene\n"
           "  --screenshot PATH   write a PNG of the last frame\n"
           "  --offline           report no network\n"
           "  --online            the system's network (the default, except for --autoplay)\n"
           "  --driver            automation over standard input and output (docs/driver.md)\n"
           "  --autoplay          the computer plays both sides; offline unless --online, so\n"
           "                      --autoplay --seed S plays match 0 of simulate --seed S\n"
           "  --demo              a short headless demonstration\n"
           "  --replay FILE       plays a recorded match back (with --headless, as fast as it "
           "goes)\n"
           "  simulate [options]  headless matches as fast as the machine allows\n"
           "                      (tumbleshot simulate --help)\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::size_t i = 0;
    if (!args.empty() && args[0] == "simulate") {
        o.command = args;
        return o;
    }
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--driver") {
            o.driver = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--online") {
            o.online = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            auto v = value(a);
            int n = 0;
            if (!v || !parseNumber(*v, n) || n < 0) {
                if (error.empty()) error = "--frames needs a whole number >= 0";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            auto v = value(a);
            if (!v || !parseNumber(*v, o.seed)) {
                if (error.empty()) error = "--seed needs a whole number from 0 to 2^64 - 1";
                return std::nullopt;
            }
        } else if (a == "--replay") {
            auto v = value(a);
            if (!v) return std::nullopt;
            o.replay = *v;
        } else if (a == "--data-dir" || a == "--config" || a == "--scene" || a == "--screenshot") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (a == "--data-dir") o.dataDir = *v;
            if (a == "--config") o.configFile = *v;
            int index = 0;
            if (a == "--scene" && allDigits(*v) && !parseNumber(*v, index)) {
                error = "--scene " + *v + ": no build index is that large";
                return std::nullopt;
            }
            if (a == "--scene") o.scene = *v;
            if (a == "--screenshot") o.screenshot = *v;
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    if (o.offline && o.online) {
        error = "--offline and --online contradict each other";
        return std::nullopt;
    }
    return o;
}

}  // namespace ts
