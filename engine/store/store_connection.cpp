#include "engine/store/store_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace ts {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 integer, 1 text
    " int_value INTEGER,"
    " text_value TEXT)";
constexpr const char* kColumns = "SELECT key, kind, int_value, text_value, rowid FROM prefs";

// Opening may wait a little for a lock another program holds briefly (the frame loop has not
// started yet); after that nothing waits.
constexpr int kOpenBusyMilliseconds = 250;

StoreFailure::Kind kindOf(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return StoreFailure::Kind::Damage;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreFailure::Kind::ReadOnly;
        default:  // full disk, I/O errors, locks, memory
            return StoreFailure::Kind::Passing;
    }
}

StoreFailure failureOf(sqlite3* db, int code) {
    return {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), kindOf(code)};
}

std::optional<StoreFailure> exec(sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failureOf(db, code);
    return std::nullopt;
}

// A statement that is finalized however its use ends.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql)
        : code_(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr)) {}
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() const { return s_; }

  private:
    sqlite3_stmt* s_ = nullptr;
    int code_;
};

std::optional<StoreFailure> checkIntegrity(sqlite3* db) {
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check.prepared()) return failureOf(db, check.code());
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return failureOf(db, code);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::string_view(verdict) == "ok") return std::nullopt;
    std::string reason = std::string("integrity check: ") + (verdict ? verdict : "?");
    std::replace(reason.begin(), reason.end(), '\n', ' ');  // The log wants one line.
    return StoreFailure{reason, StoreFailure::Kind::Damage};
}

// Durability: in WAL mode with synchronous=NORMAL a commit is complete once its frames have been
// handed to the kernel with write(). The kernel's page cache outlives our process, so a SIGKILL
// (or any crash of ours) cannot lose a write that has returned. Only an OS crash or power cut can
// drop the last few commits, and even then the file stays consistent. FULL would add an fsync to
// every write (four times slower here, unbounded on a slow disk) on the main thread, to guard
// against power loss, which preferences do not need.
std::optional<StoreFailure> prepareForWriting(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1)
        return StoreFailure{"the file is read-only", StoreFailure::Kind::ReadOnly};
    if (auto failure = checkIntegrity(db)) return failure;

    Statement journal(db, "PRAGMA journal_mode=WAL");
    if (!journal.prepared()) return failureOf(db, journal.code());
    const int code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW) return failureOf(db, code);
    const std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode != "wal") Log::warning("Preference store: WAL unavailable, journal mode is " + mode);

    if (auto failure = exec(db, "PRAGMA synchronous=NORMAL")) return failure;
    if (auto failure = exec(db, kSchema)) return failure;
    return std::nullopt;
}

// A row as read by a statement whose columns are kind, int_value, text_value from `first` on;
// nothing when the columns do not hold a value of the kind they claim.
std::optional<StoredValue> valueAt(sqlite3_stmt* s, int first) {
    const sqlite3_int64 kind = sqlite3_column_int64(s, first);
    if (kind == 0 && sqlite3_column_type(s, first + 1) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(s, first + 1);
        return StoredValue{
            false, static_cast<int>(std::clamp<sqlite3_int64>(number, INT_MIN, INT_MAX)), {}};
    }
    if (kind == 1 && sqlite3_column_type(s, first + 2) != SQLITE_NULL) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, first + 2));
        const int size = sqlite3_column_bytes(s, first + 2);
        return StoredValue{true, 0,
                           bytes ? std::string(bytes, static_cast<std::size_t>(size)) : ""};
    }
    return std::nullopt;
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                 : std::string();
}

// Adds the row a statement stands on (key, kind, int_value, text_value), unless its key is
// already there or it holds no value of the kind it claims.
void addRow(sqlite3_stmt* s, StoredRows& rows) {
    if (sqlite3_column_type(s, 0) == SQLITE_NULL) return;
    if (auto value = valueAt(s, 1)) rows.try_emplace(columnText(s, 0), std::move(*value));
}

// Reads rows from `sql` until the end or the first error.
int readRows(sqlite3* db, const char* sql, StoredRows& rows) {
    Statement scan(db, sql);
    if (!scan.prepared()) return scan.code();
    int code;
    while ((code = sqlite3_step(scan.get())) == SQLITE_ROW) addRow(scan.get(), rows);
    return code;
}

// "file:" URI for a path, so that query parameters can be added safely.
std::string uriFor(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '-' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

sqlite3* openRaw(const std::string& name, int flags, const char* vfs,
                 std::optional<StoreFailure>& failure) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, vfs);
    if (code != SQLITE_OK) {
        failure = failureOf(db, code);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
    return db;
}

// Leaves a kept statement ready for its next use however the current use ends.
class Reuse {
  public:
    explicit Reuse(sqlite3_stmt* s) : s_(s) {}
    ~Reuse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Reuse(const Reuse&) = delete;
    Reuse& operator=(const Reuse&) = delete;

  private:
    sqlite3_stmt* s_;
};

// Crash tests set TUMBLESHOT_KILL_AT_COMMIT=N to have the process killed at its Nth commit, its
// writes made and not yet committed: the file must then hold what the commit before left.
void killIfThisCommitIsTheOneAskedFor() {
    static const long killAt = [] {
        const char* value = std::getenv("TUMBLESHOT_KILL_AT_COMMIT");
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    static long commits = 0;
    if (killAt > 0 && ++commits == killAt) std::raise(SIGKILL);
}

}  // namespace

std::unique_ptr<StoreConnection> StoreConnection::openForWriting(
    const std::filesystem::path& file, const char* vfs, std::optional<StoreFailure>& failure) {
    sqlite3* db = openRaw(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs, failure);
    if (!db) return nullptr;
    std::unique_ptr<StoreConnection> connection(new StoreConnection(db));
    if ((failure = prepareForWriting(db)) || (failure = connection->prepareWrites()))
        return nullptr;
    sqlite3_busy_timeout(db, 0);
    return connection;
}

std::unique_ptr<StoreConnection> StoreConnection::openForReading(
    const std::filesystem::path& file, const char* vfs, std::optional<StoreFailure>& failure) {
    // A WAL file needs its shared-memory index, which a read-only folder cannot hold; reading the
    // file as immutable then still works (a store closed cleanly leaves no WAL behind).
    for (const std::string& name : {uriFor(file) + "?mode=ro", uriFor(file) + "?immutable=1"}) {
        failure.reset();
        sqlite3* db = openRaw(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs, failure);
        if (!db) continue;
        std::unique_ptr<StoreConnection> connection(new StoreConnection(db));
        // Lets a file shorter than its header says be read as far as it goes; nothing writes.
        exec(db, "PRAGMA writable_schema=ON");
        Statement probe(db, "SELECT count(*) FROM sqlite_schema");
        const int code = probe.prepared() ? sqlite3_step(probe.get()) : probe.code();
        if (code == SQLITE_ROW) {
            sqlite3_busy_timeout(db, 0);
            return connection;
        }
        failure = failureOf(db, code);
    }
    return nullptr;
}

StoreConnection::~StoreConnection() {
    for (sqlite3_stmt* s : {writeInt_, writeText_, erase_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

std::optional<StoreFailure> StoreConnection::prepareWrites() {
    const std::pair<sqlite3_stmt**, const char*> sources[] = {
        {&writeInt_,
         "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, "
         "NULL)"},
        {&writeText_,
         "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, "
         "?2)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [slot, sql] : sources) {
        const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        // A table of that name with other columns: the file is not ours.
        if (code != SQLITE_OK)
            return StoreFailure{sqlite3_errmsg(db_), (code & 0xff) == SQLITE_ERROR
                                                         ? StoreFailure::Kind::Damage
                                                         : kindOf(code)};
    }
    return std::nullopt;
}

std::optional<StoreFailure> StoreConnection::loadAll(StoredRows& rows) const {
    StoredRows loaded;
    const int code = readRows(db_, kColumns, loaded);
    if (code != SQLITE_DONE) return failureOf(db_, code);
    rows = std::move(loaded);
    return std::nullopt;
}

StoredRows StoreConnection::salvage() const {
    // A bad page hides the rows stored on it, or below it in the table's tree, and nothing else.
    // The table is read from each end up to the first bad page, and every other row is fetched
    // by the rowid the key index gives for it (also read from each end): whatever a read by key
    // still finds is copied, and more where the index is the part that is lost.
    StoredRows rows;
    readRows(db_, (std::string(kColumns) + " ORDER BY rowid").c_str(), rows);
    readRows(db_, (std::string(kColumns) + " ORDER BY rowid DESC").c_str(), rows);

    std::vector<sqlite3_int64> rowids;
    for (const char* order :
         {"SELECT rowid FROM prefs ORDER BY key", "SELECT rowid FROM prefs ORDER BY key DESC"}) {
        Statement scan(db_, order);
        if (!scan.prepared()) continue;
        while (sqlite3_step(scan.get()) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(scan.get(), 0));
    }
    Statement fetch(db_, (std::string(kColumns) + " WHERE rowid = ?1").c_str());
    if (!fetch.prepared()) return rows;
    for (const sqlite3_int64 rowid : rowids) {
        Reuse reuse(fetch.get());
        sqlite3_bind_int64(fetch.get(), 1, rowid);
        if (sqlite3_step(fetch.get()) == SQLITE_ROW) addRow(fetch.get(), rows);
    }
    return rows;
}

std::optional<StoreFailure> StoreConnection::commit(const StoredChanges& changes) {
    if (auto failure = exec(db_, "BEGIN IMMEDIATE")) return failure;
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* s = !value ? erase_ : value->isText ? writeText_ : writeInt_;
        Reuse reuse(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value && value->isText)
            sqlite3_bind_text(s, 2, value->text.data(), static_cast<int>(value->text.size()),
                              SQLITE_STATIC);
        else if (value)
            sqlite3_bind_int(s, 2, value->number);
        const int code = sqlite3_step(s);
        if (code != SQLITE_DONE) {
            StoreFailure failure = failureOf(db_, code);
            exec(db_, "ROLLBACK");
            return failure;
        }
    }
    killIfThisCommitIsTheOneAskedFor();
    const int code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return std::nullopt;
    StoreFailure failure = failureOf(db_, code);
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return failure;
}

}  // namespace ts
