#pragma once
// A small persistent key-value store over SQLite: integer and string values, one row per key.
// Reads are served from memory; every write is committed to the file as its own transaction
// before it returns, and never waits for a lock held elsewhere. Opening never fails and never
// throws values away: a damaged file is set aside after every readable row has been copied to a
// fresh one; a file that cannot be written (read-only, another game running on it, a full disk
// at open) keeps its values for reading and is left as it is.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/instance_lock.h"
#include "engine/store/stored_value.h"

namespace ts {

class StoreConnection;

class KeyValueStore {
  public:
    /// Opens (or creates, with its folder) the store file. `vfs` names a SQLite VFS to go
    /// through (tests inject faults with one); nullptr is the system's.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file,
                                               const char* vfs = nullptr);
    /// A store that lives only as long as the object, by choice (tests, simulation).
    static std::unique_ptr<KeyValueStore> openInMemory();

    /// Makes a last attempt to save changes still waiting, and logs any it could not.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The integer under `key`; 0 when absent or when the key holds a string.
    int getInt(std::string_view key) const;
    /// The string under `key`; "" when absent or when the key holds an integer.
    std::string getString(std::string_view key) const;
    /// True when the key holds a value of either kind.
    bool hasKey(std::string_view key) const;

    /// Stores an integer, replacing any value of either kind. True once it is in the file (or
    /// the store is in memory by choice). False: the value holds for this run, waits to be saved
    /// with every other unsaved change, and unsavedReason() says why.
    bool setInt(std::string_view key, int value);
    /// Stores a string; returns as setInt does.
    bool setString(std::string_view key, std::string_view value);
    /// Deletes the key if present; returns as setInt does.
    bool remove(std::string_view key);

    /// From now until the matching endBatch(), writes are held in memory (and read back at once)
    /// instead of being saved one by one; a write then returns false only when the store is
    /// already failing. Batches nest.
    void beginBatch() { ++batchDepth_; }
    /// Ends one batch; the last one saves every held change in one transaction, so the file holds
    /// all of them or none. True when they are in the file (or an outer batch still holds them).
    bool endBatch();

    /// Tries now to save the changes that could not be saved when made. True when none waits.
    bool saveUnsaved();
    /// saveUnsaved(), at most about once a second; costs nothing when no change waits.
    void saveUnsavedIfDue();
    /// Changes made that are not in the file yet.
    std::size_t unsavedCount() const { return unsaved_.size(); }
    /// Why changes are not being saved; empty while every change reaches the file.
    const std::string& unsavedReason() const { return reason_; }

    /// True when writes reach a file.
    bool isPersistent() const { return connection_ != nullptr; }
    /// The backing file, or an empty path for a store in memory.
    const std::filesystem::path& file() const { return file_; }

  private:
    KeyValueStore();
    bool write(std::string_view key, std::optional<StoredValue> value);
    const StoredValue* find(std::string_view key) const;

    StoredRows values_;
    StoredChanges unsaved_;
    InstanceLock lock_;  ///< released only after the connection below has closed
    std::unique_ptr<StoreConnection> connection_;  ///< null: nothing is written to a file
    std::filesystem::path file_;
    std::string reason_;         ///< empty: every change so far is saved, or memory by choice
    bool keepsNothing_ = false;  ///< no file takes writes this run (but the values may be a file's)
    std::chrono::steady_clock::time_point lastAttempt_{};
    int batchDepth_ = 0;  ///< open batches: nothing is saved until the last one ends

    friend class StoreOpening;
};

}  // namespace ts
