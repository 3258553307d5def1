#include "engine/core/main_thread_queue.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/main_thread.h"

namespace ts {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

// Made on first use: a process forked while statics are still being initialised (the
// simulation's spawner) finds it ready all the same. Never destroyed: a service worker stopped
// by a static's destructor at exit still posts its last completions here.
Queue& queue() {
    static Queue* q = new Queue;
    return *q;
}

}  // namespace

void MainThread::post(std::function<void()> work) {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

std::size_t drainMainThreadQueue(std::size_t limit) {
    Queue& q = queue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        const auto end = q.work.begin() + std::ptrdiff_t(std::min(limit, q.work.size()));
        batch.assign(std::make_move_iterator(q.work.begin()), std::make_move_iterator(end));
        q.work.erase(q.work.begin(), end);
    }
    for (auto& work : batch)
        if (work) work();
    return batch.size();
}

std::size_t mainThreadWorkQueued() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

void clearMainThreadQueue() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.work.clear();
}

}  // namespace ts
