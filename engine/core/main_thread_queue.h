#pragma once
// The engine's side of ts::MainThread: the frame loop drains what workers posted.

#include <cstddef>
#include <limits>

namespace ts {

/// Pieces of posted work one frame runs at most. A burst (many callers sharing one late answer)
/// runs over the next frames, oldest first, instead of making one long frame.
inline constexpr std::size_t kMainThreadWorkPerFrame = 64;

/// Runs, on the calling (main) thread, the oldest `limit` pieces of work posted so far, in
/// posting order; returns how many ran. Work posted while draining runs on a later call.
std::size_t drainMainThreadQueue(std::size_t limit = std::numeric_limits<std::size_t>::max());

/// Pieces of work posted and not run yet.
std::size_t mainThreadWorkQueued();

/// Drops everything queued (engine shutdown).
void clearMainThreadQueue();

}  // namespace ts
