#pragma once
// `tumbleshot simulate --matches N --seed S [--jobs J] [--scene NAME] [--max-seconds T]`: whole
// matches played headless by the planner as fast as the machine allows, without drawing or
// network, and the figures over all of them. Match i is played with seed S + i, so results do
// not depend on J.

#include <string>
#include <vector>

#include "app/autoplay.h"

namespace ts {

struct SimulateOptions {
    int matches = 10;
    unsigned long long seed = 1;
    /// Processes that play matches side by side (0: one per core).
    int jobs = 1;
    std::string scene = "VsComputer";
    /// A match still undecided after this many simulated seconds is given up.
    double maxSeconds = AutoplayOptions{}.maxSeconds;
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
/// Plays all matches, in forked workers when options.jobs > 1; sorted by index.
std::vector<PlayedMatch> playSimulatedMatches(const SimulateOptions& options);

/// Runs the command (`args` starts with "simulate"); returns the process exit code.
int runSimulateCommand(const std::vector<std::string>& args);

}  // namespace ts
