/*
 * Parses the arguments of the simulate command, has the matches played and prints a line for each
 * result, then the totals. runSimulateCommand drives it: parse fills a SimulateOptions,
 * playSimulatedMatches runs the batch, and the returned PlayedMatch records are summed here. That
 * batch function calls back into playSimulatedMatch for each index, in this process or in a forked
 * worker, so a match takes its input from the index and the options and hands back its result by
 * value.
 */
#include "app/simulate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/options.h"
#include "app/runtime.h"
#include "platform/log.h"

namespace ts {

// hardware_concurrency may return 0 when the count is unknown, hence the inner max. With jobs 0 on
// 8 cores, 10 matches give 8 workers and 3 matches give 3; the outer max keeps the result at 1
// even for 0 matches.
int resolvedJobs(const SimulateOptions& o) {
    int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(jobs, o.matches));
}

PlayedMatch playSimulatedMatch(int index, const SimulateOptions& o) {
    RuntimeOptions ro;
    ro.headless = true;
    ro.memoryStore = true;
    ro.draw = false;
    ro.offline = !o.online;
    ro.configFile = o.configFile;
    // 50 frames make one simulated second, so the default limit of 1800 seconds is reached after
    // 90000 frames.
    ro.frameStep = 0.02;
    // Unsigned addition, so a seed near 2^64 - 1 wraps round to 0 instead of overflowing.
    ro.seed = o.seed + std::uint64_t(index);
    auto start = std::chrono::steady_clock::now();
    PlayedMatch p;
    p.index = index;
    {
        // The block ends the Runtime before the clock is read again, so wallSeconds covers
        // building and tearing down the game as well as playing.
        Runtime runtime(ro);
        AutoplayOptions ao;
        ao.scene = o.scene;
        ao.player1 = o.player1;
        ao.maxSeconds = o.maxSeconds;
        ao.stallSeconds = o.stallSeconds;
        // The game and the autoplay share one seed; base seed 5 and index 3 give both of them 8.
        ao.seed = ro.seed;
        if (o.replayDir) ao.replayDir = *o.replayDir;
        ao.replayOnlyTroubled = true;
        p.result = playMatch(runtime, ao);
    }
    p.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return p;
}

namespace {
// The second field says that the flag consumes the next argument. A new flag needs a branch in
// parse too: without one, a flag with a value is accepted and ignored, and a flag without a value
// falls into the else there and switches the network off.
constexpr Flag kSimulateFlags[] = {
    {"--matches", true},
    {"--seed", true},
    {"--jobs", true},
    {"--scene", true},
    {"--p1", true},
    {"--max-seconds", true},
    {"--stall-seconds", true},
    {"--config", true},
    {"--data-dir", true},
    {"--replay-dir", true},
    {"--online"},
    {"--offline"},
    {"--verbose"},
    {"--help"},
    {"-h"},
};

}  // namespace

std::span<const Flag> simulateFlags() {
    return kSimulateFlags;
}

// The defaults quoted here are typed by hand, so change them together with those in
// SimulateOptions and AutoplayOptions.
const char* simulateUsageText() {
    return "usage: tumbleshot simulate [options]\n"
           "  --matches N         matches to play (default 10)\n"
           "  --seed S            match i is played with seed S + i (default 1)\n"
           "  --jobs J            worker processes side by side (0: one per core; default 1)\n"
           "  --scene NAME        VsComputer (default) or VsPlayer\n"
           "  --p1 WHO            player 1 played by the planner (default) or the computer\n"
           "  --max-seconds T     give up on a match after T simulated seconds (default 1800)\n"
           "  --stall-seconds T   a match with no shot for T seconds is stuck (default 60)\n"
           "  --online            the system's network (default: offline, as --autoplay)\n"
           "  --offline           no network (the default)\n"
           "  --config FILE       configuration on top of assets/config/default.json\n"
           "  --data-dir DIR      accepted as by the game; simulate keeps its store in memory\n"
           "                      and writes nothing there\n"
           "  --replay-dir DIR    write a replay of every stuck or undecided match there\n"
           "  --verbose           the games' log lines on the terminal (else it shows none)\n"
           "  --help, -h          this text\n";
}

namespace {

enum class Parsed { Run, Help, Bad };

// Fills `o` as it goes and stops at the first bad argument with the reason in `error`; `o` is
// complete only when Run is returned. Index 0 holds the command's own name and is skipped.
Parsed parse(const std::vector<std::string>& args, SimulateOptions& o, std::string& error) {
    // Help is looked for before anything is checked, so "--matches x --help" prints the usage
    // instead of an error.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--help" || args[i] == "-h") return Parsed::Help;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Flag* flag = findFlag(simulateFlags(), a);
        if (!flag) {
            error = "unknown argument: " + a;
            return Parsed::Bad;
        }
        // Help has already returned, which leaves --verbose, --online and --offline here; of the
        // last two, the later one wins.
        if (!flag->takesValue) {
            if (a == "--verbose")
                o.verbose = true;
            else
                o.online = a == "--online";
            continue;
        }
        // A flag is never a value: "--config --online" lost the file name.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            error = a + " needs a value";
            return Parsed::Bad;
        }
        const std::string& v = args[++i];
        // Stays empty while the value is good; a branch that refuses its value describes here what
        // it wanted, and the shared check below builds the message.
        std::string expected;
        if (a == "--matches") {
            if (!parseNumber(v, o.matches) || o.matches < 1) expected = "a whole number >= 1";
        } else if (a == "--seed") {
            if (!parseNumber(v, o.seed)) expected = "a whole number from 0 to 2^64 - 1";
        } else if (a == "--jobs") {
            if (!parseNumber(v, o.jobs) || o.jobs < 0) expected = "a whole number >= 0";
        } else if (a == "--scene") {
            o.scene = v;
        } else if (a == "--p1") {
            if (auto who = player1Named(v))
                o.player1 = *who;
            else
                expected = "planner or computer";
        } else if (a == "--max-seconds" || a == "--stall-seconds") {
            double s = 0;
            // Written as !(s > 0) so that NaN, which fails every comparison, is refused too; the
            // upper bound also stops infinity.
            if (!parseNumber(v, s) || !(s > 0) || s > 1e7)
                expected = "a number of seconds above 0 and up to 1e7";
            else
                (a == "--max-seconds" ? o.maxSeconds : o.stallSeconds) = s;
        } else if (a == "--config") {
            o.configFile = v;
            if (std::string problem = configFileProblem(v); !problem.empty()) {
                error = problem;
                return Parsed::Bad;
            }
        } else if (a == "--replay-dir") {
            o.replayDir = v;
        }
        // --data-dir: nothing of a simulation is kept, so the directory is accepted and left
        // untouched.
        if (!expected.empty()) {
            error = a + " " + v + ": expected " + expected;
            return Parsed::Bad;
        }
    }
    // Checked after the loop, so a repeated --scene is judged by its last value.
    if (!scenes::isMatch(o.scene)) {
        error = "--scene " + o.scene + ": simulate plays VsComputer or VsPlayer";
        return Parsed::Bad;
    }
    // Has to wait for the loop to end, because --matches may follow --jobs and caps it. The
    // summary then prints the number of workers really used.
    o.jobs = resolvedJobs(o);
    return Parsed::Run;
}

// A side without shots gives 0 instead of a division by zero; 3 of 4 gives 0.75, which printSide
// shows as 75.0%.
double share(int part, int whole) {
    return whole > 0 ? double(part) / whole : 0;
}

void printSide(const char* name, const SideFigures& s) {
    std::printf("%s: %s, %.1f%% sank an own marble, %.3f fouls per shot, %s ran out\n", name,
                counted(s.shots, "shot").c_str(), 100 * share(s.pocketed, s.shots),
                share(s.fouls, s.shots), counted(s.timeouts, "turn").c_str());
}

}  // namespace

int runSimulateCommand(const std::vector<std::string>& args) {
    SimulateOptions o;
    std::string error;
    Parsed parsed = parse(args, o, error);
    if (parsed == Parsed::Help) {
        std::fputs(simulateUsageText(), stdout);
        return 0;
    }
    if (parsed == Parsed::Bad) {
        std::fprintf(stderr, "tumbleshot simulate: %s\n%s", error.c_str(), simulateUsageText());
        return 2;
    }
    // Set before the matches start, since workers forked from this process begin with a copy of
    // its state.
    Log::setEcho(o.verbose);
    Log::setVerbose(o.verbose);
    auto start = std::chrono::steady_clock::now();
    std::vector<PlayedMatch> all = playSimulatedMatches(o);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // wins is indexed by the winner: 0 for undecided, 1 and 2 for the players.
    int wins[3] = {0, 0, 0}, stuck = 0, unaccounted = 0;
    SideFigures side1, side2;
    // shortest starts above the 1e7 seconds that --max-seconds allows, so the first match replaces
    // it.
    double shots = 0, fouls = 0, seconds = 0, busy = 0, shortest = 1e9, longest = 0;
    for (const PlayedMatch& p : all) {
        const MatchResult& r = p.result;
        std::printf("match %d (seed %llu): %s\n", p.index, o.seed + std::uint64_t(p.index),
                    describeResult(r).c_str());
        if (!r.replayFile.empty()) std::printf("  replay: %s\n", r.replayFile.c_str());
        // The clamp keeps an unexpected winner from indexing outside the array.
        ++wins[std::clamp(r.winner, 0, 2)];
        if (!r.stuck.empty()) ++stuck;
        if (r.over && r.marblesAccounted != kMarblesInPlay) ++unaccounted;
        // Pairs of pointers let one loop body add both sides into their totals in place.
        for (auto [total, one] : {std::pair{&side1, &r.side1}, std::pair{&side2, &r.side2}}) {
            total->shots += one->shots;
            total->pocketed += one->pocketed;
            total->fouls += one->fouls;
            total->timeouts += one->timeouts;
        }
        shots += r.shots;
        fouls += r.fouls;
        seconds += r.seconds;
        busy += p.wallSeconds;
        shortest = std::min(shortest, r.seconds);
        longest = std::max(longest, r.seconds);
    }
    int n = int(all.size());
    int lost = o.matches - n;
    // Leaves before the averages below, which divide by n.
    if (n == 0) {
        std::fprintf(stderr, "tumbleshot simulate: no match finished\n");
        return 1;
    }
    std::printf("%s, %s: player 1 won %d, player 2 won %d, undecided %d (stuck %d)\n",
                counted(n, "match", "matches").c_str(), counted(o.jobs, "job").c_str(), wins[1],
                wins[2], wins[0], stuck);
    if (lost > 0)
        std::printf("lost: %s never reported (%s worker died)\n",
                    counted(lost, "match", "matches").c_str(), lost == 1 ? "its" : "their");
    std::printf("marbles: %s did not account for all %d\n",
                counted(unaccounted, "decided match", "decided matches").c_str(), kMarblesInPlay);
    std::printf(
        "per match: %.1f shots, %.2f fouls, %.1f s of game time (shortest %.1f, longest %.1f)\n",
        shots / n, fouls / n, seconds / n, shortest, longest);
    printSide(o.player1 == Player1::Computer ? "player 1 (computer)" : "player 1 (planner)", side1);
    printSide(o.scene == scenes::vsComputer ? "player 2 (computer)" : "player 2 (planner)", side2);
    // busy adds up the time of each match, while wall is the time of the whole batch. Two workers
    // that each play 600 simulated seconds in 3 s give 1200 / 6 = 200 per core, however many ran
    // side by side.
    std::printf(
        "speed: %.0f simulated seconds per wall second on one core; %.1f matches per minute "
        "with %s (%.1f s wall)\n",
        busy > 0 ? seconds / busy : 0, n / wall * 60, counted(o.jobs, "job").c_str(), wall);
    // Some undecided matches alone do not fail the run: 9 of 10 that merely ran out of time still
    // return 0, but 10 of 10 return 1.
    bool allUndecided = wins[0] == n;
    return stuck > 0 || lost > 0 || allUndecided ? 1 : 0;
}

}  // namespace ts
