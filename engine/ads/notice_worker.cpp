/*
 * Passes a batch of notices from the calling thread to one worker and blocks the caller until they
 * are posted. busy_ is the handshake: raiseAll sets it, run() clears it after the last post, and
 * mutex_ guards it together with batch_ and stopping_.
 */
#include "engine/ads/notice_worker.h"

#include "engine/ads/ad_record.h"
#include "engine/replay/replay_tap.h"
#include "platform/main_thread.h"

namespace ts {
namespace {

// What a real SDK's callback would be: it runs on the SDK's thread and touches nothing but the
// queue to the main thread.
void trampoline(PendingNotice pending) {
    MainThread::post(
        [ad = std::move(pending.ad), notice = std::move(pending.notice)] { ad->dispatch(notice); });
}

}  // namespace

// thread_ is the last member declared, so the mutex, conditions and flags exist before run() uses
// them.
NoticeWorker::NoticeWorker() : thread_([this] { run(); }) {}

NoticeWorker::~NoticeWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Destroying a thread that is still joinable terminates the program.
    thread_.join();
}

void NoticeWorker::raiseAll(std::vector<PendingNotice> batch) {
    ReplayTap::notices(batch);
    if (batch.empty()) return;
    std::unique_lock lock(mutex_);
    batch_ = std::move(batch);
    busy_ = true;
    wake_.notify_one();
    // Waiting releases mutex_, which the worker needs to take the batch.
    done_.wait(lock, [this] { return !busy_; });
}

std::thread::id NoticeWorker::lastRaisingThread() const {
    std::lock_guard lock(mutex_);
    return lastRaisingThread_;
}

void NoticeWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return busy_ || stopping_; });
        if (stopping_) return;
        std::vector<PendingNotice> batch = std::move(batch_);
        batch_.clear();
        // Posting runs without the lock, so MainThread::post is not called under mutex_.
        lock.unlock();
        for (PendingNotice& pending : batch) trampoline(std::move(pending));
        batch.clear();
        lock.lock();
        lastRaisingThread_ = std::this_thread::get_id();
        busy_ = false;
        done_.notify_all();
    }
}

}  // namespace ts
