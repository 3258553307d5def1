/*
 * Renames a damaged SQLite store, together with its write-ahead log, to a free name so that a new
 * file can take its place, and tells from the header whether a file has been cut short. The two
 * functions are independent: truncationOf() only reads, moveAside() changes the folder.
 */
#include "engine/store/damaged_file.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

namespace ts {
namespace {

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path sidecar(const std::filesystem::path& file, const char* suffix) {
    // Appended to the full name, as SQLite does: prefs.sqlite3 becomes prefs.sqlite3-wal.
    return std::filesystem::path(file.string() + suffix);
}

// A name is free only if its WAL name is free too, since both files are moved and a rename
// replaces what is there.
bool taken(const std::filesystem::path& candidate) {
    std::error_code error;
    // symlink_status: a dangling link still occupies the name.
    return std::filesystem::symlink_status(candidate, error).type() !=
               std::filesystem::file_type::not_found ||
           std::filesystem::symlink_status(sidecar(candidate, "-wal"), error).type() !=
               std::filesystem::file_type::not_found;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".damaged-" + utcStamp(now);
    std::filesystem::path aside = base;
    // The second file moved within one second gets "-2", the third "-3".
    for (int attempt = 2; taken(aside); ++attempt) aside = base + "-" + std::to_string(attempt);

    std::error_code error;
    std::filesystem::rename(file, aside, error);
    // Returns before the sidecars are touched, so a store that could not be moved keeps its log.
    if (error) return std::nullopt;

    // A leftover WAL would be replayed into the fresh file, so it goes with the damaged one
    // (an empty one, left by reading the file, holds nothing).
    const auto wal = sidecar(file, "-wal");
    if (std::filesystem::exists(wal, error) && std::filesystem::file_size(wal, error) > 0)
        std::filesystem::rename(wal, sidecar(aside, "-wal"), error);
    std::filesystem::remove(wal, error);
    std::filesystem::remove(sidecar(file, "-shm"), error);
    return aside;
}

std::optional<std::string> truncationOf(const std::filesystem::path& file) {
    unsigned char header[100];
    std::ifstream in(file, std::ios::binary);
    // A file shorter than the 100-byte SQLite header gives no answer here, not a truncation
    // message.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    // SQLite stores its header numbers high byte first: the bytes 0x10 0x00 read as 4096.
    auto bigEndian = [&](int at, int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | header[at + i];
        return value;
    };
    // The page count is trusted only while its change counter matches the file's.
    if (bigEndian(24, 4) != bigEndian(92, 4)) return std::nullopt;
    // 65536 does not fit in the two-byte field, so SQLite writes it as 1.
    const std::uint64_t pageSize = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const std::uint64_t expected = pageSize * bigEndian(28, 4);
    std::error_code error;
    const std::uint64_t actual = std::filesystem::file_size(file, error);
    // Only a shortfall counts: 10 pages of 4096 bytes need 40960, so 32768 bytes are reported and
    // a longer file is not.
    if (error || actual >= expected) return std::nullopt;
    return "truncated: " + std::to_string(actual) + " of " + std::to_string(expected) + " bytes";
}

}  // namespace ts
