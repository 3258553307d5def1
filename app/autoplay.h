#pragma once
// A whole match played by the computer's planner: player 1 (and player 2 where no computer
// opponent plays it) through the finger path, full-screen ads closed as a person would.

#include <functional>
#include <optional>
#include <string>

#include "app/match_watch.h"

namespace ts {

class Runtime;

struct AutoplayOptions {
    std::string scene = "VsComputer";
    /// Gives up after this many simulated seconds.
    double maxSeconds = 1800;
};

/// Plays the match in `options.scene` to its end; `onShot` hears every shot.
MatchResult playMatch(Runtime& runtime, const AutoplayOptions& options,
                      const MatchWatch::ShotListener& onShot = {});

/// One line for a finished match.
std::string describeResult(const MatchResult& result);

}  // namespace ts
