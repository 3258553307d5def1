/*
 * Turns the words of a command line into an Options or OnlineOptions value, or into nullopt plus a
 * one-line reason that the caller can print. parseOptions handles the game's own flags: it looks
 * each word up in a flag table, then stores the value it carries. When the first word names a
 * subcommand, it hands all the words over unread, and parseOnlineOptions reads those that follow
 * "online" with a flag list of its own. Checks that depend on several flags together run after the
 * loops, so the order of flags on the line does not matter to them.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ts {
namespace {

// False for empty text, which all_of alone would accept. The lambda takes an unsigned char because
// std::isdigit is undefined for negative char values, such as the bytes of accented letters where
// char is signed.
bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// parseOptions refuses a word that is not in this table, and `true` makes it consume the next word
// too. A new flag needs both an entry here and a line in parseOptions that stores it; with the
// entry alone it would be accepted and have no effect.
constexpr Flag kGameFlags[] = {
    {"--headless"},       {"--driver"},
    {"--demo"},           {"--autoplay"},
    {"--offline"},        {"--online"},
    {"--verbose"},        {"--version"},
    {"--help"},           {"-h"},
    {"--frames", true},   {"--seed", true},
    {"--data-dir", true}, {"--config", true},
    {"--scene", true},    {"--screenshot", true},
    {"--replay", true},
};

// Looks at each word without regard to its place, so "--config -h" asks for the help as well,
// although -h stands where a file name would.
bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

std::span<const Flag> gameFlags() {
    return kGameFlags;
}

// Matches the whole name, with no prefixes or "--flag=value" forms. The pointer leads into the
// caller's own array and is good only as long as that array; for gameFlags() that is the whole
// run.
const Flag* findFlag(std::span<const Flag> flags, std::string_view name) {
    auto it =
        std::find_if(flags.begin(), flags.end(), [&](const Flag& f) { return f.name == name; });
    return it == flags.end() ? nullptr : &*it;
}

const char* usageText() {
    return "usage: tumbleshot [options]\n"
           "  --headless          no window and no sound device\n"
           "  --frames N          run N frames, then exit\n"
           "  --seed S            seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR      where the store, cache and log file (tumbleshot.log) live\n"
           "  --config FILE       configuration on top of assets/config/default.json\n"
           "  --scene NAME        start at this scene\n"
           "  --screenshot PATH   write a PNG of the last frame\n"
           "  --offline           report no network\n"
           "  --online            the system's network (the default, except for --autoplay)\n"
           "  --driver            automation over standard input and output (docs/driver.md)\n"
           "  --autoplay          the computer plays both sides; offline unless --online, so\n"
           "                      --autoplay --seed S plays match 0 of simulate --seed S\n"
           "  --demo              a short headless demonstration\n"
           "  --replay FILE       plays a recorded match back (with --headless, as fast as it\n"
           "                      goes); status 2 for a file it refuses\n"
           "  --verbose           information lines on the terminal too (warnings and errors\n"
           "                      always are; every line goes to the log file)\n"
           "  --version           the game's version\n"
           "  --help, -h          this text\n"
           "  simulate [options]  headless matches as fast as the machine allows\n"
           "                      (tumbleshot simulate --help)\n"
           "  online [options]    a match against another machine through a room server\n"
           "                      (tumbleshot online --help)\n";
}

// The error_code form of exists() keeps a failed lookup from throwing; it then counts as not
// found. Anything by that name passes, a folder included.
std::string configFileProblem(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return "";
    return "--config " + file + ": no such file";
}

// counted(2, "frame") gives "2 frames" by adding the s, counted(0, "match", "matches") takes the
// given plural, and counted(1, "match", "matches") ignores it.
std::string counted(long long count, std::string_view singular, std::string_view plural) {
    std::string noun(count == 1 || plural.empty() ? singular : plural);
    if (count != 1 && plural.empty()) noun += 's';
    return std::to_string(count) + " " + noun;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Must come before the help check: "simulate --help" asks for that command's own help, not
    // this one. The command word stays in front as command[0], and only the first position counts.
    if (!args.empty() && (args[0] == "simulate" || args[0] == "online")) {
        o.command = args;
        return o;
    }
    // Runs before any word is judged, so a bad flag elsewhere on the line cannot hide the help.
    // The result has nothing else set.
    if (asksForHelp(args)) {
        o.help = true;
        return o;
    }
    std::size_t i = 0;
    // Moves the shared index `i` onto the value, and the loop's own ++i then steps past it. Only a
    // leading "--" is turned away, so "-5" gets through and is left to the flag's own check.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        // A flag is never a value: "--config --offline" lost the file name.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Flag* flag = findFlag(gameFlags(), a);
        if (!flag) {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
        if (!flag->takesValue) {
            // Or-ing keeps what an earlier word set: with plain assignment, "--headless --demo"
            // would clear headless again on the second word.
            o.headless |= a == "--headless";
            o.driver |= a == "--driver";
            o.demo |= a == "--demo";
            o.autoplay |= a == "--autoplay";
            o.offline |= a == "--offline";
            o.online |= a == "--online";
            o.verbose |= a == "--verbose";
            o.version |= a == "--version";
            continue;
        }
        auto v = value(a);
        if (!v) return std::nullopt;
        if (a == "--frames") {
            int n = 0;
            // parseNumber reads a minus sign for an int, so "-5" parses and needs the range test;
            // "12x" already fails to parse.
            if (!parseNumber(*v, n) || n < 0) {
                error = "--frames needs a whole number >= 0";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            // The target is unsigned, so "-1" is no number here, and 18446744073709551616, one
            // past the largest 64-bit value, is refused rather than wrapped.
            if (!parseNumber(*v, o.seed)) {
                error = "--seed needs a whole number from 0 to 2^64 - 1";
                return std::nullopt;
            }
        } else if (a == "--replay") {
            o.replay = *v;
        } else if (a == "--scene") {
            int index = 0;
            // A value made only of digits is a build index, and the parse merely tests that it
            // fits an int: "99999999999" is refused, "3" passes. The text itself is stored, and
            // other names skip the test.
            if (allDigits(*v) && !parseNumber(*v, index)) {
                error = "--scene " + *v + ": no build index is that large";
                return std::nullopt;
            }
            o.scene = *v;
        } else if (a == "--data-dir") {
            // An empty name would quietly mean the default folder, not the one the user meant.
            if (v->empty()) {
                error = "--data-dir needs a folder name, not an empty one";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--config") {
            o.configFile = *v;
        } else if (a == "--screenshot") {
            o.screenshot = *v;
        }
    }
    // Tested after the loop, so the clash is found whichever of the two comes first.
    if (o.offline && o.online) {
        error = "--offline and --online contradict each other";
        return std::nullopt;
    }
    // With --config given twice, only the last name is looked up, since each one replaces the one
    // before.
    if (o.configFile) {
        error = configFileProblem(*o.configFile);
        if (!error.empty()) return std::nullopt;
    }
    return o;
}

const char* onlineUsageText() {
    return "usage: tumbleshot online --server URL (--quick | --create | --join CODE) [options]\n"
           "  --server URL        the room server (ws://host:port or wss://host:port)\n"
           "  --quick             meet whoever else asks for a quick match\n"
           "  --create            a private room; prints \"room: CODE\" for the other player\n"
           "  --join CODE         the private room with that code\n"
           "  --autoplay          the planner plays this side's shots\n"
           "  --headless          no window and no sound device\n"
           "  --seed S            seed of this side's hand (the room picks the board's)\n"
           "  --data-dir DIR      where the store, cache and log file live\n"
           "  --build-key         prints the key that matches this build with others, and exits\n";
}

std::optional<OnlineOptions> parseOnlineOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    OnlineOptions o;
    // Counts the ways into a room that were asked for. `entry` cannot show this by itself, because
    // its default, Quick, looks the same as a given --quick.
    int entries = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--autoplay" || a == "--headless" || a == "--quick" || a == "--create") {
            o.autoplay |= a == "--autoplay";
            o.headless |= a == "--headless";
            if (a == "--quick" || a == "--create") {
                o.entry = a == "--quick" ? RoomEntry::Quick : RoomEntry::Create;
                ++entries;
            }
            continue;
        }
        if (a != "--server" && a != "--join" && a != "--seed" && a != "--data-dir") {
            error = "online: unknown argument: " + a;
            return std::nullopt;
        }
        // The four flags that reach this point all need a value that is not empty, so the branches
        // below need no such test of their own.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--") || args[i + 1].empty()) {
            error = "online: " + a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--server") {
            if (!v.starts_with("ws://") && !v.starts_with("wss://")) {
                error = "online: --server needs a ws:// or wss:// address, not " + v;
                return std::nullopt;
            }
            o.server = v;
        } else if (a == "--join") {
            o.entry = RoomEntry::Join;
            ++entries;
            // "ab-c 12" becomes "ABC12", so a code can be typed in groups. A value of only spaces
            // and dashes, such as "- -", ends up empty and is refused below. A second --join would
            // append to the code, but the entries count then refuses the line.
            for (char c : v)
                if (c != ' ' && c != '-') o.code += char(std::toupper((unsigned char)c));
            if (o.code.empty()) {
                error = "online: --join needs a room code";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!parseNumber(v, o.seed)) {
                error = "online: --seed needs a whole number from 0 to 2^64 - 1";
                return std::nullopt;
            }
        } else {
            o.dataDir = v;
        }
    }
    if (o.server.empty()) {
        error = "online: --server URL is needed";
        return std::nullopt;
    }
    // Zero means no way in was chosen; two or more means a clash or a repeat, so "--quick --quick"
    // is refused too.
    if (entries != 1) {
        error = "online: give one of --quick, --create and --join CODE";
        return std::nullopt;
    }
    return o;
}

}  // namespace ts
