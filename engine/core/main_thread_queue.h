#pragma once
// The engine's side of ts::MainThread: the frame loop drains what workers posted.

namespace ts {

/// Runs, on the calling (main) thread, every piece of work posted so far, in posting order.
/// Work posted while draining runs on the next call.
void drainMainThreadQueue();

/// Drops everything queued (engine shutdown).
void clearMainThreadQueue();

}  // namespace ts
