#pragma once
// Callers waiting on one fetch per key (a URL): the first caller starts the fetch, later ones
// join it, and all of them get its result. A key holds at most a fixed number of waiters, so a
// caller that asks every frame while a server is slow cannot grow the list without bound.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ts {

template <class Waiter>
class PendingFetches {
  public:
    enum class Join {
        First,   ///< No fetch was pending: the caller must start one.
        Joined,  ///< Added to the pending fetch.
        Full,    ///< The pending fetch has its most waiters; `waiter` was left untouched.
    };

    explicit PendingFetches(std::size_t maxWaiters) : maxWaiters_(maxWaiters) {}

    /// Adds `waiter` to the fetch of `key` (moved from unless Full).
    Join add(const std::string& key, Waiter& waiter) {
        std::lock_guard lock(mutex_);
        auto [it, fresh] = waiting_.try_emplace(key);
        if (!fresh && it->second.size() >= maxWaiters_) return Join::Full;
        it->second.push_back(std::move(waiter));
        return fresh ? Join::First : Join::Joined;
    }

    /// Removes and returns every waiter of `key`, in the order they were added.
    std::vector<Waiter> take(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = waiting_.find(key);
        if (it == waiting_.end()) return {};
        std::vector<Waiter> out = std::move(it->second);
        waiting_.erase(it);
        return out;
    }

  private:
    std::size_t maxWaiters_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Waiter>> waiting_;
};

}  // namespace ts
