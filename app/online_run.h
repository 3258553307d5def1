#pragma once
// `tumbleshot online ...`: a match against another machine through the room server. The room
// picks the board's seed; both machines play the whole "VsPlayer" match, this one for its seat.

#include <string>
#include <vector>

namespace ts {

/// Runs the command (`args` starts with "online"); the process exit code: 0 when the match was
/// decided, 1 when it was not (the room closed, nobody won), 2 for bad arguments.
int runOnlineCommand(const std::vector<std::string>& args);

/// The key only builds that compute the same physics share: the game's version and the
/// linker's build id, with the versions of the physics library and the C library.
std::string onlineBuildKey();

}  // namespace ts
