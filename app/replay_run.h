#pragma once
// Playing a replay file back: `tumbleshot --replay FILE [--headless]` and what tests call.

#include <optional>
#include <string>

#include "app/match_watch.h"
#include "engine/replay/replay_file.h"

namespace ts {

class Runtime;
struct RuntimeOptions;

struct ReplayOutcome {
    /// The match as the playback ended it (the autoplayer's own figures from the file).
    MatchResult result;
    int frames = 0;
    /// The first frame whose state differs from the recording, with what differed.
    std::optional<int> divergedAt;
    std::string divergence;
};

/// Why this build does not play `file` ("" when it does): another build made it, or it names
/// no scene of this build (ask once a runtime has registered the scenes).
std::string replayRefusal(const ReplayFile& file);
/// The options a game playing `file` back runs with: a store in memory, the file's frame step.
RuntimeOptions replayRuntimeOptions(const ReplayFile& file, bool headless);
/// Plays `file` in `runtime`, which has loaded nothing yet.
ReplayOutcome playReplay(Runtime& runtime, const ReplayFile& file);
/// The command: 0 when the playback ends as the recording did, 1 when it parted from it, 2 when
/// the file is refused (cut, edited, another build's, not a replay).
int runReplayCommand(const std::string& path, bool headless);

}  // namespace ts
