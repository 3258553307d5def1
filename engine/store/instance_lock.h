#pragma once
// One game per data folder: an advisory lock on a file beside the store, held while the store is
// open and released by the system when the process ends, however it ends.

#include <filesystem>

namespace ts {

class InstanceLock {
  public:
    enum class State {
        Held,           ///< this process owns the store
        HeldElsewhere,  ///< another process (or another store in this one) owns it
        Unavailable,    ///< no lock file can be made (a read-only folder): nobody can write
    };

    /// Tries, without waiting, to take the lock that guards `storeFile`.
    static InstanceLock take(const std::filesystem::path& storeFile);

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace ts
