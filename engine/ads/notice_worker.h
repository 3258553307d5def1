#pragma once
// The network's notice thread: raises notices off the main thread, as a real SDK may, and hands
// each one to the main-thread queue, where the ad's handlers run.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads.h"

namespace ts {

class AdRecord;

/// A notice due for one ad.
struct PendingNotice {
    std::shared_ptr<AdRecord> ad;
    AdNotice notice;
};

class NoticeWorker {
  public:
    NoticeWorker();
    ~NoticeWorker();
    NoticeWorker(const NoticeWorker&) = delete;
    NoticeWorker& operator=(const NoticeWorker&) = delete;

    /// Raises every notice of `batch` on the worker thread, in order, and returns once all have
    /// been posted to the main thread, so a frame's notices always land in that frame's queue.
    void raiseAll(std::vector<PendingNotice> batch);
    /// The thread that raised the last notice (a test aid).
    std::thread::id lastRaisingThread() const;

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<PendingNotice> batch_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread::id lastRaisingThread_;
    std::thread thread_;
};

}  // namespace ts
