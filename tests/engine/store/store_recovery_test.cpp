/*
 * Checks what opening a store does when its file is damaged, cut short, unreadable or not
 * writable, and which values it still serves. Most tests write a file, spoil it or its
 * surroundings, open it with KeyValueStore::open and then look at the values, the log and the
 * files left in the folder. Damaged files must be moved aside byte for byte, while files that are
 * merely out of reach must stay where they are. Where a test reads or reopens a file, an inner
 * block often closes the store first, so that the file is complete.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/damaged_file.h"
#include "engine/store/faulty_vfs.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"
#include "platform/log.h"

namespace ts {
namespace {

using test::FaultScope;
using test::FaultyVfs;
using test::filesStartingWith;
using test::readBytes;
using test::StoreDirTest;
using test::withPermissionsEnforced;
using test::writeBytes;

constexpr int kPageSize = 4096;  // SQLite's default, which the store keeps.
constexpr int kKeys = 300;

std::string keyFor(int i) {
    return "key" + std::to_string(i);
}
// 200 equal letters followed by the index, so 27 gives 200 times 'b' and then "27". The index
// tells apart keys that share a letter, such as 1 and 27, and the length spreads 300 rows over
// more than a dozen pages.
std::string valueFor(int i) {
    return std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

// A genuine store file of many pages, closed cleanly (no WAL left beside it). The balance is
// written last, so it sits on the table's last page.
void writeRealStore(const std::filesystem::path& file) {
    auto store = KeyValueStore::open(file);
    for (int i = 0; i < kKeys; ++i) store->setString(keyFor(i), valueFor(i));
    store->setInt("coin", 2000);
}

// Every key the store holds has exactly the value that was written; returns how many it holds.
int expectOnlyTrueValues(const KeyValueStore& store) {
    int held = 0;
    for (int i = 0; i < kKeys; ++i) {
        if (!store.hasKey(keyFor(i))) continue;
        ++held;
        EXPECT_EQ(store.getString(keyFor(i)), valueFor(i)) << keyFor(i);
    }
    return held;
}

std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    // The fixed seed gives the same bytes on every run, and a shorter result is the start of a
    // longer one. The shift takes higher bits, because the low bits of such a generator repeat
    // after a few steps; the unsigned product may wrap without harm.
    for (char& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

class KeyValueStoreRecoveryTest : public StoreDirTest {
  protected:
    static std::vector<std::filesystem::path> asides(const std::filesystem::path& dir) {
        // The prefix also matches a WAL moved aside with its file, so such a pair counts as two.
        return filesStartingWith(dir, "prefs.sqlite3.damaged-");
    }
};

TEST_F(KeyValueStoreRecoveryTest, DamagedFilesKeepEveryReadableRowAndAreSetAside) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        int atLeastKept;  // rows of the 300 that must come through
        bool balanceKept;
        const char* logged;
    } cases[] = {
        {"garbage bytes", [](const auto& file) { writeBytes(file, garbage(3 * kPageSize + 17)); },
         0, false, "not a database"},
        {"shorter than a header", [](const auto& file) { writeBytes(file, "SQLite format"); }, 0,
         false, "not a database"},
        {"truncated to half",
         [](const auto& file) {
             writeRealStore(file);
             // The cut takes the last page, and with it the balance, which was written last; a
             // third of the rows, 100, must still come through.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         kKeys / 3, false, "truncated: "},
        {"one page overwritten",
         [](const auto& file) {
             writeRealStore(file);
             std::string bytes = readBytes(file);
             ASSERT_GT(bytes.size(), 12u * kPageSize);
             // Overwrites the seventh page, bytes 24576 to 28671. At most 4096 / 200 = 20 values
             // fit on one page, and the case allows for twice that loss, so at least 300 - 40 =
             // 260 rows must survive.
             bytes.replace(6 * kPageSize, kPageSize, garbage(kPageSize));
             writeBytes(file, bytes);
         },
         kKeys - 2 * (kPageSize / 200), true, "integrity check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caseDir = dir_ / c.name;
        std::filesystem::create_directories(caseDir);
        const auto file = caseDir / "prefs.sqlite3";
        c.damage(file);
        // Read after the damage, because the file set aside must equal the damaged bytes, not the
        // ones written at first.
        const std::string original = readBytes(file);
        const std::size_t firstLine = Log::lineCount();

        int kept = 0;
        {
            auto store = KeyValueStore::open(file);
            EXPECT_TRUE(store->isPersistent());
            EXPECT_EQ(store->getInt("coin"), c.balanceKept ? 2000 : 0);
            kept = expectOnlyTrueValues(*store);
            EXPECT_GE(kept, c.atLeastKept);
            // A new key shows that the store now in place takes writes; it is looked for again
            // after reopening.
            EXPECT_TRUE(store->setInt("fresh", 55));
        }
        const auto aside = asides(caseDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(aside[0]), original) << "the damaged file was changed";
        EXPECT_TRUE(Log::contains("moved it to " + aside[0].string(), firstLine));
        EXPECT_TRUE(Log::contains(c.logged, firstLine));

        // The rescued rows are in the file itself, not only in the memory of that run.
        auto reopened = KeyValueStore::open(file);
        EXPECT_EQ(expectOnlyTrueValues(*reopened), kept);
        EXPECT_EQ(reopened->getInt("coin"), c.balanceKept ? 2000 : 0);
        EXPECT_EQ(reopened->getInt("fresh"), 55);
        EXPECT_EQ(asides(caseDir).size(), 1u) << "the fresh store was not usable";
    }
}

// The value under `key` as SQLite reads it alone, through the key's index; nothing when that
// read fails. Reads a copy, so that the file itself is left as it is.
std::optional<std::string> perKeyRead(const std::filesystem::path& file, const std::string& key) {
    const auto copy = file.string() + ".probe";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The type check keeps a NULL column out: sqlite3_column_text would return a null pointer
        // for it, which a string cannot be made from.
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT)
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    // Runs on every path: SQLite normally gives back a handle even when opening fails, and
    // finalizing null does nothing. The statement goes first, since sqlite3_close refuses while
    // one is still open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy + suffix);
    return value;
}

TEST_F(KeyValueStoreRecoveryTest, APageLostInAnyPlaceCostsOnlyTheRowsOnIt) {
    // Sixty values over several pages, some written twice so that their rows move.
    constexpr int kValues = 60;
    {
        auto store = KeyValueStore::open(file_);
        for (int i = 0; i < kValues; ++i) store->setString(keyFor(i), valueFor(i));
        // Nine keys: 0, 7 and so on up to 56. They get the same value again, so whichever version
        // of a row is rescued, valueFor is still the right answer.
        for (int i = 0; i < kValues; i += 7) store->setString(keyFor(i), valueFor(i));
    }
    const std::string original = readBytes(file_);
    const std::size_t pages = original.size() / kPageSize;
    ASSERT_GE(pages, 5u);
    const struct {
        const char* name;
        std::string page;
    } damages[] = {{"zeroed", std::string(kPageSize, '\0')}, {"garbage", garbage(kPageSize)}};
    int partlyReadable = 0;  // damages after which a read by key finds some values, not all
    for (const auto& damage : damages) {
        for (std::size_t page = 0; page < pages; ++page) {
            SCOPED_TRACE(std::string(damage.name) + " page " + std::to_string(page + 1) + " of " +
                         std::to_string(pages));
            const auto caseDir = dir_ / (std::string(damage.name) + std::to_string(page));
            std::filesystem::create_directories(caseDir);
            const auto file = caseDir / "prefs.sqlite3";
            std::string bytes = original;
            bytes.replace(page * kPageSize, kPageSize, damage.page);
            writeBytes(file, bytes);
            // Probed before the store opens the file, because opening may move it aside and put a
            // rescued one in its place.
            std::vector<std::optional<std::string>> readable;
            for (int i = 0; i < kValues; ++i) readable.push_back(perKeyRead(file, keyFor(i)));
            const auto found = std::count_if(readable.begin(), readable.end(),
                                             [](const auto& value) { return value.has_value(); });
            if (found > 0 && found < kValues) ++partlyReadable;

            auto store = KeyValueStore::open(file);
            for (int i = 0; i < kValues; ++i) {
                // Two rules for each key. What a plain SQLite read still finds must be served, so
                // the rescue loses nothing readable that way; and what the store holds must be the
                // value written, so it makes nothing up. A key absent from both is accepted as
                // lost.
                if (readable[std::size_t(i)]) {
                    EXPECT_EQ(store->getString(keyFor(i)), *readable[std::size_t(i)]) << keyFor(i);
                }
                if (store->hasKey(keyFor(i))) {
                    EXPECT_EQ(store->getString(keyFor(i)), valueFor(i)) << keyFor(i);
                }
            }
        }
    }
    // Guards the test itself: if each damage left either all values or none, the checks above
    // would say little about partial loss.
    EXPECT_GE(partlyReadable, 2) << "no page's loss spares some of the values";
}

TEST_F(KeyValueStoreRecoveryTest, AFileCutToAnyLengthIsLoggedAndKeptAside) {
    // The lengths sit around two borders: SQLite's 100-byte file header (99, 100, 101) and the
    // first page (4095, 4096). Even a whole first page counts as damaged, since the rest is
    // missing.
    for (const std::uintmax_t length : {1, 2, 50, 99, 100, 101, kPageSize - 1, kPageSize}) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        const auto caseDir = dir_ / std::to_string(length);
        std::filesystem::create_directories(caseDir);
        const auto file = caseDir / "prefs.sqlite3";
        writeRealStore(file);
        std::filesystem::resize_file(file, length);
        const std::string cut = readBytes(file);
        const std::size_t firstLine = Log::lineCount();

        auto store = KeyValueStore::open(file);
        EXPECT_TRUE(store->isPersistent());
        const auto aside = asides(caseDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(aside[0]), cut);
        EXPECT_TRUE(Log::contains("was damaged", firstLine));
        EXPECT_TRUE(Log::contains("moved it to " + aside[0].string(), firstLine));
    }
}

TEST_F(KeyValueStoreRecoveryTest, AnEmptyFileBesideAWalIsLoggedAndKeptAsideWithIt) {
    // A store whose latest writes are still in its WAL, as a game killed while running leaves it.
    const auto running = dir_ / "running" / "prefs.sqlite3";
    // Kept open to the end of the test: closing the last connection would normally fold the WAL
    // into the file and delete it, leaving nothing to copy.
    auto store = KeyValueStore::open(running);
    store->setInt("coin", 777);
    writeBytes(file_, "");
    std::filesystem::copy_file(running.string() + "-wal", file_.string() + "-wal");
    const std::string wal = readBytes(file_.string() + "-wal");
    ASSERT_FALSE(wal.empty());
    const std::size_t firstLine = Log::lineCount();

    EXPECT_TRUE(KeyValueStore::open(file_)->isPersistent());
    const auto aside = asides(dir_);  // the file, then its WAL
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(readBytes(aside[0]), "");
    EXPECT_EQ(aside[1], aside[0].string() + "-wal");
    EXPECT_EQ(readBytes(aside[1]), wal) << "the WAL holds the values";
    EXPECT_TRUE(Log::contains("was damaged (empty, beside a WAL", firstLine));
}

TEST_F(KeyValueStoreRecoveryTest, AnEmptyFileIsSaidAndUsed) {
    writeBytes(file_, "");
    const std::size_t firstLine = Log::lineCount();
    auto store = KeyValueStore::open(file_);
    EXPECT_TRUE(Log::contains("was an empty file", firstLine));
    EXPECT_TRUE(store->setInt("coin", 3));
    store.reset();
    EXPECT_EQ(KeyValueStore::open(file_)->getInt("coin"), 3);
}

// Faults that are not the file's: it stays where it is, byte for byte, and nothing is lost.
TEST_F(KeyValueStoreRecoveryTest, FaultsOutsideTheFileAtOpenLeaveItAlone) {
    const struct {
        const char* name;
        int readFault, writeFault;
        bool valuesServed;
    } cases[] = {
        {"I/O error on reading", SQLITE_IOERR_READ, 0, false},
        {"disk full", 0, SQLITE_FULL, true},
        {"I/O error on writing", 0, SQLITE_IOERR_WRITE, true},
    };
    writeRealStore(file_);
    const std::string original = readBytes(file_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Declared before the store, so it is destroyed after it: the faults still hold while
            // the store closes, and its unsaved 1 cannot slip into the file at that point. They
            // are gone by the time the file is reopened.
            FaultScope scope;
            FaultyVfs::failReads(c.readFault);
            FaultyVfs::failWrites(c.writeFault);
            auto store = KeyValueStore::open(file_, FaultyVfs::name());
            // Failed reads leave nothing to serve, so the balance reads 0; with only writes
            // failing, the stored 2000 still comes through.
            EXPECT_EQ(store->getInt("coin"), c.valuesServed ? 2000 : 0);
            EXPECT_FALSE(store->setInt("coin", 1));
            EXPECT_EQ(store->getInt("coin"), 1) << "the value must hold for the run";
            EXPECT_FALSE(store->unsavedReason().empty());
        }
        EXPECT_TRUE(asides(dir_).empty());
        EXPECT_EQ(readBytes(file_), original);
        auto store = KeyValueStore::open(file_);
        // The 1 set under the fault lasted only for that store; the file kept 2000, so the next
        // case can start from the same file.
        EXPECT_EQ(store->getInt("coin"), 2000);
        EXPECT_EQ(expectOnlyTrueValues(*store), kKeys);
    }
}

TEST_F(KeyValueStoreRecoveryTest, ReadOnlyStoresServeTheirValuesAndKeepNoChange) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& dir,
                           const std::filesystem::path& file)> restrict;
        const char* logged;
    } cases[] = {
        {"read-only file", [](const auto&, const auto& file) { chmod(file.c_str(), 0444); },
         "changes will not be kept"},
        {"read-only folder", [](const auto& dir, const auto&) { chmod(dir.c_str(), 0555); },
         "changes will not be kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caseDir = dir_ / c.name;
        std::filesystem::create_directories(caseDir);
        const auto file = caseDir / "prefs.sqlite3";
        writeRealStore(file);
        const std::string original = readBytes(file);
        withPermissionsEnforced(dir_, [&] {
            c.restrict(caseDir, file);
            const std::size_t firstLine = Log::lineCount();
            auto store = KeyValueStore::open(file);
            EXPECT_FALSE(store->isPersistent());
            EXPECT_EQ(store->getInt("coin"), 2000);
            EXPECT_EQ(expectOnlyTrueValues(*store), kKeys);
            EXPECT_TRUE(Log::contains(c.logged, firstLine));
            EXPECT_FALSE(store->setInt("coin", 5));
            EXPECT_EQ(store->getInt("coin"), 5);
            EXPECT_NE(store->unsavedReason().find("not kept"), std::string::npos);
        });
        // Permissions are given back before the file is read for the comparison, and so that the
        // folder can be emptied afterwards.
        chmod(caseDir.c_str(), 0755);
        chmod(file.c_str(), 0644);
        EXPECT_TRUE(asides(caseDir).empty());
        EXPECT_EQ(readBytes(file), original);
    }
}

// Root reads whatever the bits say, so the check runs as an unprivileged user there.
TEST_F(KeyValueStoreRecoveryTest, UnreadableFileIsLeftAsItIs) {
    writeRealStore(file_);
    const std::string original = readBytes(file_);
    withPermissionsEnforced(dir_, [&] {
        // An ASSERT that fails here leaves only the lambda, so the chmod after it still makes the
        // file readable for the comparison.
        ASSERT_EQ(chmod(file_.c_str(), 0), 0);
        const std::size_t firstLine = Log::lineCount();
        auto store = KeyValueStore::open(file_);
        EXPECT_FALSE(store->isPersistent());
        EXPECT_FALSE(store->setInt("coin", 9));
        EXPECT_EQ(store->getInt("coin"), 9);
        EXPECT_TRUE(Log::contains("cannot be read", firstLine));
        EXPECT_TRUE(asides(dir_).empty());
    });
    chmod(file_.c_str(), 0644);
    EXPECT_EQ(readBytes(file_), original);
    EXPECT_EQ(KeyValueStore::open(file_)->getInt("coin"), 2000);
}

TEST_F(KeyValueStoreRecoveryTest, ALaterDamageKeepsTheEarlierAsideFile) {
    writeBytes(file_, garbage(kPageSize));
    // The temporary store is closed at the end of this statement, before its file is overwritten.
    KeyValueStore::open(file_)->setInt("coin", 7);
    // Two pages instead of one: garbage starts alike each time, so the length is what makes the
    // two aside files differ.
    writeBytes(file_, garbage(2 * kPageSize));
    KeyValueStore::open(file_);
    const auto aside = asides(dir_);
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(readBytes(aside[0]), readBytes(aside[1]));
}

TEST_F(KeyValueStoreRecoveryTest, ARescueCutShortIsFinishedAtTheNextOpen) {
    {
        // Closed by the end of the block, so its value is in the one file that is then renamed.
        auto store = KeyValueStore::open(dir_ / "elsewhere.sqlite3");
        store->setInt("coin", 1234);
    }
    // What a crash between setting the damaged file aside and renaming the rescue leaves.
    std::filesystem::rename(dir_ / "elsewhere.sqlite3", dir_ / "prefs.sqlite3.rescued");
    auto store = KeyValueStore::open(file_);
    // With no file under the store's own name, the value can only come from the rescue, whose file
    // must then be gone from its old name.
    EXPECT_EQ(store->getInt("coin"), 1234);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3.rescued"));
}

TEST_F(KeyValueStoreRecoveryTest, MovingAsideNeverReplacesAnAsideFromTheSameSecond) {
    // One time for both calls, so that names made from it alone would clash and the second call
    // must find another.
    const auto now = std::chrono::system_clock::now();
    writeBytes(file_, "first");
    writeBytes(dir_ / "prefs.sqlite3-wal", "first wal");
    writeBytes(dir_ / "prefs.sqlite3-shm", "index");
    const auto first = moveAside(file_, now);
    writeBytes(file_, "second");
    const auto second = moveAside(file_, now);

    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readBytes(*first), "first");
    EXPECT_EQ(readBytes(first->string() + "-wal"), "first wal");
    EXPECT_EQ(readBytes(*second), "second");
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3-wal"))
        << "a stale WAL would meet the fresh file";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite3-shm"));
}

TEST_F(KeyValueStoreRecoveryTest, NoUsableFolderKeepsValuesForTheRunAndSaysSo) {
    // A plain file cannot serve as a parent folder, whoever runs the test, so this blocks even
    // root, whom permission bits would not stop.
    writeBytes(dir_ / "blocker", "a file where the folder should be");
    const std::size_t firstLine = Log::lineCount();

    auto store = KeyValueStore::open(dir_ / "blocker" / "prefs.sqlite3");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_FALSE(store->setInt("coin", 9));
    EXPECT_EQ(store->getInt("coin"), 9);
    EXPECT_TRUE(Log::contains("changes will not be kept", firstLine));
    EXPECT_EQ(readBytes(dir_ / "blocker"), "a file where the folder should be");
}

}  // namespace
}  // namespace ts
