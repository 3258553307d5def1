// Opening a store file, and what to do when it cannot simply be used.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/store/damaged_file.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_connection.h"
#include "platform/log.h"

namespace ts {
namespace {

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Where the rows of a damaged file are gathered before the file is set aside.
std::filesystem::path rescueFileFor(const std::filesystem::path& file) {
    return withSuffix(file, ".rescued");
}

// The empty suffix is the file itself. The sidecars must go too, since SQLite could take a
// leftover WAL for part of a new file of that name. Errors are ignored.
void removeWithSidecars(const std::filesystem::path& file) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(withSuffix(file, suffix), error);
}

// The size of a file that is there; nothing when it is absent or cannot be asked.
std::optional<std::uintmax_t> sizeOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    return size;
}

// Does not follow links, so a dangling link counts as present, as does a name whose status cannot
// be determined.
bool present(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() !=
           std::filesystem::file_type::not_found;
}

// Each row becomes a filled optional, so committing the result only writes and never deletes.
StoredChanges asChanges(const StoredRows& rows) {
    StoredChanges changes;
    for (const auto& [key, value] : rows) changes.emplace(key, value);
    return changes;
}

}  // namespace

class StoreOpening {
  public:
    StoreOpening(const std::filesystem::path& file, const char* vfs)
        : file_(file), vfs_(vfs), store_(KeyValueStore::openInMemory()) {
        store_->file_ = file;
    }

    std::unique_ptr<KeyValueStore> run() {
        if (file_.empty()) return keepNothing("there is no data directory");
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) return keepNothing("its folder cannot be made (" + error.message() + ")");
        finishInterruptedRescue();
        if (present(file_) && ::access(file_.c_str(), R_OK) != 0)
            return keepNothing("the file cannot be read (" + std::string(std::strerror(errno)) +
                               ") and is left as it is");

        store_->lock_ = InstanceLock::take(file_);
        if (store_->lock_.state() == InstanceLock::State::HeldElsewhere)
            return readOnly("another game is running with this data folder");

        const std::optional<std::uintmax_t> size = sizeOf(file_);
        if (auto cut = cutBelowAStore(size)) return rescue({*cut, StoreFailure::Kind::Damage});
        const bool wasEmpty = size == 0u;
        std::optional<StoreFailure> failure;
        auto connection = StoreConnection::openForWriting(file_, vfs_, failure);
        if (connection) failure = connection->loadAll(store_->values_);
        if (!failure) {
            if (wasEmpty)
                Log::warning("Preference store " + where() +
                             " was an empty file; started a fresh store in it");
            store_->connection_ = std::move(connection);
            return std::move(store_);
        }
        connection.reset();
        if (failure->kind == StoreFailure::Kind::Damage) {
            if (auto truncation = truncationOf(file_)) failure->reason = *truncation;
            return rescue(*failure);
        }
        return readOnly("the file cannot be written (" + failure->reason + ")");
    }

  private:
    std::string where() const { return file_.string(); }

    // SQLite takes a file of one byte for an empty one, and deletes the WAL beside an empty file:
    // it would start a fresh store over either without a word. What the damage was, if so.
    std::optional<std::string> cutBelowAStore(std::optional<std::uintmax_t> size) const {
        if (!size || *size > 1 || ::access(file_.c_str(), W_OK) != 0) return std::nullopt;
        if (*size == 1) return "cut to 1 byte";
        const auto wal = sizeOf(withSuffix(file_, "-wal")).value_or(0);
        if (wal > 0) return "empty, beside a WAL of " + std::to_string(wal) + " bytes";
        return std::nullopt;
    }

    // Nothing is written this run; the values read so far (if any) are served.
    std::unique_ptr<KeyValueStore> keepNothing(const std::string& why) {
        // connection_ is still null here, which is what makes isPersistent() false.
        store_->keepsNothing_ = true;
        store_->reason_ = why + "; changes are not kept";
        Log::warning("Preference store " + where() + ": " + why + "; " +
                     std::to_string(store_->values_.size()) +
                     " stored values are used and changes will not be kept");
        return std::move(store_);
    }

    std::unique_ptr<KeyValueStore> readOnly(const std::string& why) {
        std::optional<StoreFailure> failure;
        // loadAll returns a failure, so a true result means that some row could not be read, and
        // salvage() then collects what it can. If no reader opens, the store is served empty.
        if (present(file_))
            if (auto reader = StoreConnection::openForReading(file_, vfs_, failure))
                if (reader->loadAll(store_->values_)) store_->values_ = reader->salvage();
        return keepNothing(why);
    }

    // The damaged file's readable rows go into a complete fresh file first; only then is the
    // damaged one set aside and the fresh one put in its place, so no moment of a crash leaves
    // the rows only in memory.
    std::unique_ptr<KeyValueStore> rescue(const StoreFailure& damage) {
        std::optional<StoreFailure> failure;
        StoredRows rows;
        // Opening a file cut below a store would only delete its WAL.
        if (sizeOf(file_).value_or(0) > 1)
            if (auto reader = StoreConnection::openForReading(file_, vfs_, failure))
                rows = reader->salvage();
        store_->values_ = rows;

        const auto rescued = rescueFileFor(file_);
        removeWithSidecars(rescued);
        bool rescueReady = false;
        if (auto writer = StoreConnection::openForWriting(rescued, vfs_, failure))
            rescueReady = !writer->commit(asChanges(rows));  // Closing folds its WAL in.
        if (!rescueReady) removeWithSidecars(rescued);

        const auto aside = moveAside(file_);
        if (!aside) {
            removeWithSidecars(rescued);
            return keepNothing("the file is damaged (" + damage.reason +
                               ") and could not be moved aside");
        }
        std::error_code error;
        if (rescueReady) std::filesystem::rename(rescued, file_, error);
        if (error) rescueReady = false;

        auto connection = StoreConnection::openForWriting(file_, vfs_, failure);
        if (connection && !rescueReady) failure = connection->commit(asChanges(rows));
        if (connection && !failure) failure = connection->loadAll(store_->values_);
        if (!connection || failure) {
            store_->values_ = rows;
            return keepNothing("the file was damaged (" + damage.reason + "), moved to " +
                               aside->string() + ", and no fresh store could be made (" +
                               (failure ? failure->reason : "?") + ")");
        }
        Log::warning("Preference store " + where() + " was damaged (" + damage.reason +
                     "); copied the " + std::to_string(rows.size()) +
                     " values that could still be read to a fresh store and moved it to " +
                     aside->string());
        store_->connection_ = std::move(connection);
        return std::move(store_);
    }

    // A crash between setting a damaged file aside and putting its rescued rows in its place
    // leaves the rescued file alone; it is the store.
    void finishInterruptedRescue() {
        const auto rescued = rescueFileFor(file_);
        if (!present(rescued)) return;
        // With both files there, the damaged one was never set aside and still holds its rows. The
        // copy may be incomplete, so it is dropped and the rescue starts over if needed.
        if (present(file_)) {
            removeWithSidecars(rescued);
            return;
        }
        std::error_code error;
        std::filesystem::rename(rescued, file_, error);
        if (!error)
            Log::warning("Preference store " + where() + ": finished an interrupted rescue");
    }

    std::filesystem::path file_;
    const char* vfs_;
    std::unique_ptr<KeyValueStore> store_;
};

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file,
                                                   const char* vfs) {
    return StoreOpening(file, vfs).run();
}

}  // namespace ts
