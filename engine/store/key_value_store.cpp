#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <system_error>

#include "engine/store/damaged_file.h"
#include "platform/log.h"

namespace ts {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 integer, 1 text
    " int_value INTEGER,"
    " text_value TEXT)";

// Why a file could not be used, and whether its contents are to blame (so it goes aside) or
// something passing is (a lock held by another instance, a full disk: leave the file alone).
struct OpenFailure {
    std::string reason;
    bool fileAtFault;
};

bool blamesFile(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

OpenFailure failureOf(sqlite3* db, int code) {
    return {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), blamesFile(code)};
}

std::optional<OpenFailure> exec(sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failureOf(db, code);
    return std::nullopt;
}

std::optional<OpenFailure> checkIntegrity(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (code != SQLITE_OK) return failureOf(db, code);
    code = sqlite3_step(statement);
    std::optional<OpenFailure> failure;
    if (code != SQLITE_ROW) {
        failure = failureOf(db, code);
    } else {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            std::string reason = std::string("integrity check: ") + (verdict ? verdict : "?");
            std::replace(reason.begin(), reason.end(), '\n', ' ');  // The log wants one line.
            failure = OpenFailure{reason, true};
        }
    }
    sqlite3_finalize(statement);
    return failure;
}

// Durability: in WAL mode with synchronous=NORMAL a commit is complete once its frames have been
// handed to the kernel with write(). The kernel's page cache outlives our process, so a SIGKILL
// (or any crash of ours) cannot lose a write that has returned. Only an OS crash or power cut can
// drop the last few commits, and even then the file stays consistent. FULL would add an fsync to
// every write (four times slower here, unbounded on a slow disk) on the main thread, to guard
// against power loss, which preferences do not need.
std::optional<OpenFailure> prepareFile(sqlite3* db) {
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) return OpenFailure{"the file is read-only", true};
    if (auto failure = checkIntegrity(db)) return failure;

    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (code != SQLITE_OK) return failureOf(db, code);
    code = sqlite3_step(statement);
    std::string mode;
    if (code == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW) return failureOf(db, code);
    if (mode != "wal") Log::warning("Preference store: WAL unavailable, journal mode is " + mode);

    return exec(db, "PRAGMA synchronous=NORMAL");
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Leaves a kept statement ready for its next use however the current use ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement, std::string_view key) : statement_(statement) {
        sqlite3_bind_text(statement_, 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
    }
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

}  // namespace

struct KeyValueStore::Statements {
    sqlite3_stmt* readInt = nullptr;
    sqlite3_stmt* readText = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* writeInt = nullptr;
    sqlite3_stmt* writeText = nullptr;
    sqlite3_stmt* erase = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {readInt, readText, exists, writeInt, writeText, erase})
            sqlite3_finalize(statement);
    }

    // Creates the table and prepares every statement; a failure here means the file is not ours.
    static std::optional<OpenFailure> prepare(sqlite3* db, std::unique_ptr<Statements>& out) {
        if (auto failure = exec(db, kSchema)) return failure;
        auto statements = std::make_unique<Statements>();
        const std::pair<sqlite3_stmt**, const char*> sources[] = {
            {&statements->readInt, "SELECT int_value FROM prefs WHERE key = ?1 AND kind = 0"},
            {&statements->readText, "SELECT text_value FROM prefs WHERE key = ?1 AND kind = 1"},
            {&statements->exists, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&statements->writeInt,
             "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, "
             "NULL)"},
            {&statements->writeText,
             "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, "
             "?2)"},
            {&statements->erase, "DELETE FROM prefs WHERE key = ?1"},
        };
        for (const auto& [slot, sql] : sources) {
            const int code =
                sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
            if (code != SQLITE_OK) return failureOf(db, code);
        }
        out = std::move(statements);
        return std::nullopt;
    }
};

namespace {

struct Connection {
    sqlite3* db = nullptr;
    std::unique_ptr<KeyValueStore::Statements> statements;
};

// Opens `name` with `flags` and readies it for use; on failure nothing stays open.
std::optional<OpenFailure> connect(const std::string& name, int flags, bool isFile,
                                   Connection& out) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    std::optional<OpenFailure> failure;
    if (code != SQLITE_OK) {
        failure = failureOf(db, code);
    } else {
        sqlite3_extended_result_codes(db, 1);
        if (isFile) failure = prepareFile(db);
        if (!failure) failure = KeyValueStore::Statements::prepare(db, out.statements);
    }
    if (failure) {
        out.statements.reset();
        sqlite3_close_v2(db);
        return failure;
    }
    out.db = db;
    return std::nullopt;
}

std::optional<OpenFailure> connectFile(const std::filesystem::path& file, Connection& out) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return OpenFailure{"cannot create " + file.parent_path().string() + ": " + error.message(),
                           false};
    return connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, out);
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, std::filesystem::path file,
                             std::unique_ptr<Statements> statements)
    : db_(db), file_(std::move(file)), statements_(std::move(statements)) {}

KeyValueStore::~KeyValueStore() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    Connection connection;
    if (auto failure =
            connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, false, connection))
        Log::error("Preference store: no in-memory database (" + failure->reason +
                   "); values are not kept");
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(connection.db, {}, std::move(connection.statements)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
    const std::string where = file.string();
    if (file.empty()) {
        Log::warning("Preference store: no data directory; values last only this run");
        return openInMemory();
    }
    Connection connection;
    auto failure = connectFile(file, connection);
    if (failure && failure->fileAtFault && fileExists(file)) {
        const auto aside = moveAside(file);
        if (!aside) {
            Log::warning("Preference store " + where + " is unusable (" + failure->reason +
                         ") and could not be moved aside; values last only this run");
            return openInMemory();
        }
        Log::warning("Preference store " + where + " was unusable (" + failure->reason +
                     "); moved it to " + aside->string() + " and started an empty store");
        failure = connectFile(file, connection);
    }
    if (failure) {
        Log::warning("Preference store " + where + " cannot be used (" + failure->reason +
                     "); values last only this run");
        return openInMemory();
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(connection.db, file, std::move(connection.statements)));
}

int KeyValueStore::getInt(std::string_view key) const {
    if (!statements_) return 0;
    StatementUse use(statements_->readInt, key);
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) {
        const sqlite3_int64 value = sqlite3_column_int64(use.get(), 0);
        return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
    }
    if (code != SQLITE_DONE)
        Log::warning("Preference store: cannot read " + quoted(key) + ": " + sqlite3_errmsg(db_));
    return 0;
}

std::string KeyValueStore::getString(std::string_view key) const {
    if (!statements_) return {};
    StatementUse use(statements_->readText, key);
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
        return text
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(use.get(), 0)))
                   : std::string();
    }
    if (code != SQLITE_DONE)
        Log::warning("Preference store: cannot read " + quoted(key) + ": " + sqlite3_errmsg(db_));
    return {};
}

bool KeyValueStore::hasKey(std::string_view key) const {
    if (!statements_) return false;
    StatementUse use(statements_->exists, key);
    const int code = sqlite3_step(use.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Log::warning("Preference store: cannot read " + quoted(key) + ": " + sqlite3_errmsg(db_));
    return code == SQLITE_ROW;
}

void KeyValueStore::setInt(std::string_view key, int value) {
    if (!statements_) return;
    StatementUse use(statements_->writeInt, key);
    sqlite3_bind_int(use.get(), 2, value);
    runWrite(use.get(), key);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    if (!statements_) return;
    StatementUse use(statements_->writeText, key);
    sqlite3_bind_text(use.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    runWrite(use.get(), key);
}

void KeyValueStore::remove(std::string_view key) {
    if (!statements_) return;
    StatementUse use(statements_->erase, key);
    runWrite(use.get(), key);
}

// Outside a transaction each statement commits by itself, so the value is durable on return.
void KeyValueStore::runWrite(sqlite3_stmt* statement, std::string_view key) const {
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::warning("Preference store: cannot write " + quoted(key) + ": " + sqlite3_errmsg(db_));
}

}  // namespace ts
