#pragma once
// Hand-over from worker threads to the game's main thread.

#include <functional>

namespace ts {

class MainThread {
  public:
    /// Queues `work` to run on the main thread during a later frame (after the routines step).
    /// Safe from any thread. Work still queued when the engine shuts down is dropped.
    static void post(std::function<void()> work);
};

}  // namespace ts
