/*
 * Holds posted work behind a mutex until a drain runs it in posting order.
 */
#include "engine/core/main_thread_queue.h"

#include <mutex>
#include <vector>

#include "platform/main_thread.h"

namespace ts {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> queued;

}  // namespace

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(work));
}

void drainMainThreadQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        // Taking the whole batch lets the work run without the lock; a piece that posts more would
        // otherwise deadlock.
        batch.swap(queued);
    }
    for (auto& work : batch)
        if (work) work();
}

void clearMainThreadQueue() {
    std::lock_guard lock(queueMutex);
    queued.clear();
}

}  // namespace ts
