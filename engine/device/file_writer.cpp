/*
 * Replaces a whole file: it creates the parent folder, fills a temporary sibling, flushes it and
 * renames it over the target. Each step runs only if the one before succeeded. A failure is logged
 * and returned as false, and once the temporary file has been opened it is removed too.
 */
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/device.h"
#include "platform/log.h"

namespace ts {
namespace {

bool fail(const std::string& what, const std::string& path, int error) {
    Log::warning("writing " + path + " failed (" + what + "): " + std::strerror(error));
    return false;
}

bool writeWhole(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take fewer bytes than asked: if 6 of 10 go out, the next pass sends the last
        // 4 from offset 6.
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

bool File::writeAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("creating its folder", path, ec.value());

    // Readers see the old file or the new one, never half of one: write beside it, then rename.
    static std::atomic<unsigned> serial{0};
    // The process id separates processes and the serial separates calls within one, so two
    // simultaneous writers of a path get different temporary files.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("opening", path, errno);
    bool written = writeWhole(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno before the failure is reported.
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (written) error = errno;
        ::unlink(temp.c_str());
        return fail(written ? "replacing" : "writing", path, error);
    }
    return true;
}

}  // namespace ts
