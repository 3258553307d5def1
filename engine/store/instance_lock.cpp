#include "engine/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ts {

InstanceLock InstanceLock::take(const std::filesystem::path& storeFile) {
    const std::string path = storeFile.string() + ".lock";
    InstanceLock lock;
    lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file we may not write can still carry a lock.
    if (lock.fd_ < 0) lock.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock.fd_ < 0) return lock;
    // flock, unlike fcntl locks, belongs to this open file: a second store in the same process
    // conflicts as a second process would, and SQLite's own fcntl locks are untouched.
    int result;
    do result = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    // A file system without flock cannot tell us about others; go on as the only game.
    lock.state_ = result != 0 && errno == EWOULDBLOCK ? State::HeldElsewhere : State::Held;
    return lock;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
    }
    return *this;
}

}  // namespace ts
