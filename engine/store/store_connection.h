#pragma once
// One SQLite connection to a store file: opening it for writing or only for reading, loading
// every row and writing a set of changes as one transaction. Knows why a file cannot be used.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

/// Why a store file cannot be used, and who is to blame.
struct StoreFailure {
    enum class Kind {
        Damage,    ///< the contents are broken or not ours: set the file aside
        ReadOnly,  ///< the file can be read but not written (permissions, read-only folder)
        Passing,   ///< something outside the file (full disk, I/O error, a lock): leave it alone
    };
    std::string reason;
    Kind kind;
};

class StoreConnection {
  public:
    /// Opens (creating it if absent) `file` for writing, with its table, and checks its pages.
    /// `vfs` names a SQLite VFS (nullptr: the default one).
    static std::unique_ptr<StoreConnection> openForWriting(const std::filesystem::path& file,
                                                           const char* vfs,
                                                           std::optional<StoreFailure>& failure);
    /// Opens an existing file without ever writing to it, also in a folder we cannot write.
    static std::unique_ptr<StoreConnection> openForReading(const std::filesystem::path& file,
                                                           const char* vfs,
                                                           std::optional<StoreFailure>& failure);

    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    /// Every row; the first unreadable one fails the whole load.
    std::optional<StoreFailure> loadAll(StoredRows& rows) const;
    /// Every row that can still be reached in a damaged file.
    StoredRows salvage() const;
    /// Applies every change in one transaction: all of them are committed or none is. Never waits
    /// for a lock held elsewhere.
    std::optional<StoreFailure> commit(const StoredChanges& changes);

  private:
    explicit StoreConnection(sqlite3* db) : db_(db) {}
    std::optional<StoreFailure> prepareWrites();

    sqlite3* db_;
    sqlite3_stmt* writeInt_ = nullptr;
    sqlite3_stmt* writeText_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace ts
