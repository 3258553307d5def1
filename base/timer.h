#pragma once
// Deferred tasks: run a parameterless task once, `delay` seconds of scaled game time from now,
// on the host behaviour's routine runner. The task is dropped if the host goes away first.

#include <functional>

#include "platform/behaviour.h"

namespace ts {

using Task = std::function<void()>;

class Timer : public Behaviour {
  public:
    /// The host of the most recent Schedule call (read only inside that call).
    static Ref<Behaviour> behaviour;

    /// Runs `task` once after `delay` seconds of scaled time, never inside this call.
    static void Schedule(Behaviour& _behaviour, float delay, Task task);

    /// A Timer placed on a scene object releases unreferenced assets when that object goes.
    void onDestroy() override;

  private:
    static Routine DoTask(Task task, float delay);
};

}  // namespace ts
