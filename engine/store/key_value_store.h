#pragma once
// A small persistent key-value store over SQLite: integer and string values, one row per key.
// Every write is its own committed transaction. Opening never fails: a damaged file is moved
// aside and replaced, and when no file can be used the store lives in memory.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class KeyValueStore {
  public:
    /// Opens (or creates, with its folder) the store file. A damaged file is moved aside to
    /// `<name>.damaged-<timestamp>` and an empty store starts; if no file works, memory is used.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
    /// A store that lives only as long as the object (tests, or no usable data directory).
    static std::unique_ptr<KeyValueStore> openInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The integer under `key`; 0 when absent or when the key holds a string.
    int getInt(std::string_view key) const;
    /// The string under `key`; "" when absent or when the key holds an integer.
    std::string getString(std::string_view key) const;
    /// True when the key holds a value of either kind.
    bool hasKey(std::string_view key) const;

    /// Stores an integer, replacing any value of either kind; committed on return.
    void setInt(std::string_view key, int value);
    /// Stores a string, replacing any value of either kind; committed on return.
    void setString(std::string_view key, std::string_view value);
    /// Deletes the key if present; committed on return.
    void remove(std::string_view key);

    /// True when values survive the process (a file backs the store).
    bool isPersistent() const { return !file_.empty(); }
    /// The backing file, or an empty path for a store in memory.
    const std::filesystem::path& file() const { return file_; }

    /// The kept prepared statements (defined where the store is implemented).
    struct Statements;

  private:
    KeyValueStore(sqlite3* db, std::filesystem::path file, std::unique_ptr<Statements> statements);
    void runWrite(sqlite3_stmt* statement, std::string_view key) const;

    sqlite3* db_;
    std::filesystem::path file_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace ts
