#include "engine/core/main_thread_queue.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/main_thread.h"

namespace ts {
namespace {

std::mutex queueMutex;
std::deque<std::function<void()>> queued;

}  // namespace

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(work));
}

std::size_t drainMainThreadQueue(std::size_t limit) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        const auto end = queued.begin() + std::ptrdiff_t(std::min(limit, queued.size()));
        batch.assign(std::make_move_iterator(queued.begin()), std::make_move_iterator(end));
        queued.erase(queued.begin(), end);
    }
    for (auto& work : batch)
        if (work) work();
    return batch.size();
}

std::size_t mainThreadWorkQueued() {
    std::lock_guard lock(queueMutex);
    return queued.size();
}

void clearMainThreadQueue() {
    std::lock_guard lock(queueMutex);
    queued.clear();
}

}  // namespace ts
