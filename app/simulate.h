#pragma once
// `tumbleshot simulate [options]`: whole matches played headless as fast as the machine allows,
// without drawing, on an in-memory store and offline unless asked otherwise, and the figures over
// all of them. Match i is played with seed S + i, so results do not depend on the number of jobs,
// and match 0 is the match `tumbleshot --autoplay --seed S` plays.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"
#include "base/scene_names.h"

namespace ts {

struct SimulateOptions {
    int matches = 10;
    unsigned long long seed = 1;
    /// Processes that play matches side by side (0: one per core).
    int jobs = 1;
    std::string scene{scenes::vsComputer};
    Player1 player1 = Player1::Planner;
    /// The system's network instead of none (interstitials and the remote record then run).
    bool online = false;
    std::optional<std::string> configFile;
    /// A match still undecided after this many simulated seconds is given up.
    double maxSeconds = AutoplayOptions{}.maxSeconds;
    /// A match with no shot for this many seconds is stuck.
    double stallSeconds = AutoplayOptions{}.stallSeconds;
    /// Every log line of the games on the terminal (else none: the figures are the output).
    bool verbose = false;
    /// Where a stuck or undecided match leaves its replay (none are written when unset).
    std::optional<std::string> replayDir;
};

/// One simulated match and the wall time it took.
struct PlayedMatch {
    int index = 0;
    MatchResult result;
    double wallSeconds = 0;
};

/// Worker processes the options give: one per core for 0, never more than matches.
int resolvedJobs(const SimulateOptions& options);
/// Plays match `index` (seed options.seed + index) in a fresh game of its own.
PlayedMatch playSimulatedMatch(int index, const SimulateOptions& options);
/// Plays all matches, in worker processes when options.jobs > 1 (each takes the next match
/// from a shared counter); sorted by index. A match whose worker died is missing.
std::vector<PlayedMatch> playSimulatedMatches(const SimulateOptions& options);

/// Forks, now, the process that later forks the workers of playSimulatedMatches. A fork copies
/// only the calling thread, and the game's service threads would be missing in workers forked
/// from a process that has run a game; call this at start-up, before any thread exists, in a
/// program that runs games before it simulates (benchmarks, tests).
void startSimulateSpawner();

/// Runs the command (`args` starts with "simulate"); returns the process exit code: 0 when all
/// matches were decided, 1 when one was stuck, lost or no match was decided, 2 for bad arguments.
int runSimulateCommand(const std::vector<std::string>& args);
/// The usage text of the command; ends with a line feed.
const char* simulateUsageText();
/// Every flag the command accepts; a flag missing here is refused.
std::span<const Flag> simulateFlags();

}  // namespace ts
