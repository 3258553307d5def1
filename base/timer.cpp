#include "base/timer.h"

#include "platform/resources.h"

namespace ts {

Ref<Behaviour> Timer::behaviour;

void Timer::Schedule(Behaviour& _behaviour, float delay, Task task) {
    behaviour = &_behaviour;
    behaviour->startRoutine(DoTask(std::move(task), delay));
}

Routine Timer::DoTask(Task task, float delay) {
    co_await WaitForSeconds{delay};
    // An empty task throws here; the routine runner logs it and ends only this routine.
    task();
}

void Timer::onDestroy() {
    Resources::releaseUnusedAssets();
}

}  // namespace ts
