#pragma once
// A whole match played without a person: player 1 by the computer's planner through the finger
// path (or by the computer opponent itself), player 2 by the computer opponent in "VsComputer"
// and by a second planner finger in "VsPlayer"; full-screen ads and the idle panel are tapped
// away as a person would. A match that stops making shots is given up as stuck.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/match_watch.h"
#include "base/scene_names.h"

namespace ts {

class Runtime;

/// Who plays player 1.
enum class Player1 {
    Planner,   ///< the planner, through the finger path
    Computer,  ///< the same computer opponent as player 2 plays against the computer
};

struct AutoplayOptions {
    std::string scene{scenes::vsComputer};
    /// Loads `scene` first; false plays the match already on screen (reached from the home screen).
    bool loadScene = true;
    Player1 player1 = Player1::Planner;
    /// Gives up after this many simulated seconds.
    double maxSeconds = 1800;
    /// Seconds (unscaled) without a shot or a turn running out after which the match is stuck.
    double stallSeconds = 60;
    /// Seeds the fingers' small unsteadiness, so two seeds play two matches also where no
    /// computer opponent draws random numbers.
    unsigned long long seed = 1;
    /// Where the match's replay is written (nowhere when unset); with `replayOnlyTroubled`,
    /// only a match that got stuck or ended undecided leaves one.
    std::optional<std::filesystem::path> replayDir;
    bool replayOnlyTroubled = false;
};

/// Plays the match in `options.scene` to its end; `onShot` hears every shot. A result with
/// `stuck` set tells why the match could not finish.
MatchResult playMatch(Runtime& runtime, const AutoplayOptions& options,
                      const MatchWatch::ShotListener& onShot = {});

/// One line for a finished match.
std::string describeResult(const MatchResult& result);
/// "planner" or "computer"; nullopt for any other name.
std::optional<Player1> player1Named(const std::string& name);

}  // namespace ts
