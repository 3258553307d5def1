// Writes while something outside the store keeps it from saving: nothing is reported saved that
// is not, nothing is lost for the run, and everything reaches the file once the fault passes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/store/faulty_vfs.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"
#include "platform/log.h"

namespace ts {
namespace {

using test::FaultScope;
using test::FaultyVfs;
using test::StoreDirTest;

// A second program's connection to the store file, as a sqlite3 shell would hold it.
class OtherConnection {
  public:
    // sqlite3_open installs no busy timeout, so a statement that meets another connection's lock
    // fails at once instead of waiting.
    explicit OtherConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    // Closing rolls back a transaction still open and so gives up its lock. intAt finalizes its
    // statement before it returns, so none is left over to keep the close from going through.
    ~OtherConnection() { sqlite3_close(db_); }
    bool run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
    // Reads the row from the file, past the store's memory. It gives -1 when the key is missing
    // and also when the statement could not be prepared or stepped, so an expected value of 0 or
    // more cannot be met by a failure.
    int intAt(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT int_value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Counts log lines from index `first` on. A line that holds the fragment twice still counts once.
std::size_t linesContaining(const std::string& fragment, std::size_t first) {
    const auto lines = Log::linesSince(first);
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

class KeyValueStoreFaultTest : public StoreDirTest {};

// Runs one script under three faults: save, arm the fault, change three keys, disarm, write once
// more, then reopen to see what reached the file.
TEST_F(KeyValueStoreFaultTest, FailedWritesHoldForTheRunAndAreSavedWhenTheFaultPasses) {
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<OtherConnection>&, const std::filesystem::path&)> arm;
        std::function<void(std::unique_ptr<OtherConnection>&)> disarm;
    } cases[] = {
        {"a write lock held by another program",
         [](auto& other, const auto& file) {
             other = std::make_unique<OtherConnection>(file);
             // BEGIN IMMEDIATE takes SQLite's write lock straight away without changing a row.
             // Readers still get through, which the read of the file further down depends on.
             ASSERT_TRUE(other->run("BEGIN IMMEDIATE"));
         },
         [](auto& other) { other.reset(); }},
        {"a full disk", [](auto&, const auto&) { FaultyVfs::failWrites(SQLITE_FULL); },
         [](auto&) { FaultyVfs::failWrites(0); }},
        {"an I/O error", [](auto&, const auto&) { FaultyVfs::failWrites(SQLITE_IOERR_WRITE); },
         [](auto&) { FaultyVfs::failWrites(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir_ / c.name / "prefs.sqlite3";
        FaultScope scope;
        std::unique_ptr<OtherConnection> other;
        {
            auto store = KeyValueStore::open(file, FaultyVfs::name());
            ASSERT_TRUE(store->isPersistent());
            ASSERT_TRUE(store->setInt("coin", 1000));
            // Saved before the fault, so that removing it later is a real change to the file.
            ASSERT_TRUE(store->setInt("gone", 1));

            c.arm(other, file);
            // Taken once the fault is armed, so the counts below cover this case's lines alone.
            const std::size_t firstLine = Log::lineCount();
            EXPECT_FALSE(store->setInt("coin", 1200));
            EXPECT_FALSE(store->setString("PlayerName", "Ada"));
            EXPECT_FALSE(store->remove("gone"));
            // An explicit retry fails too while the fault lasts, and the three changes stay queued
            // for the next attempt.
            EXPECT_FALSE(store->saveUnsaved());
            EXPECT_EQ(store->getInt("coin"), 1200);
            EXPECT_EQ(store->getString("PlayerName"), "Ada");
            EXPECT_FALSE(store->hasKey("gone"));
            // One entry per changed key: coin, PlayerName and gone. The removal waits just like a
            // written value.
            EXPECT_EQ(store->unsavedCount(), 3u);
            EXPECT_FALSE(store->unsavedReason().empty());
            EXPECT_EQ(linesContaining("cannot save", firstLine), 1u)
                << "logged once, not per write";
            // A fresh connection sees 1000 while the store answers 1200, so the new value lives in
            // memory alone.
            EXPECT_EQ(OtherConnection(file).intAt("coin"), 1000) << "the file holds its last save";

            c.disarm(other);
            EXPECT_TRUE(store->setInt("later", 1)) << "the next write saves what waited with it";
            EXPECT_EQ(store->unsavedCount(), 0u);
            EXPECT_TRUE(store->unsavedReason().empty());
            // The three waiting changes and "later" itself make 4.
            EXPECT_EQ(linesContaining("saved 4 changes that had waited", firstLine), 1u);
        }
        // The first store was destroyed at the brace above. Were it still open, this one would
        // count as a second game on the file and would not be persistent.
        auto reopened = KeyValueStore::open(file);
        EXPECT_EQ(reopened->getInt("coin"), 1200);
        EXPECT_EQ(reopened->getString("PlayerName"), "Ada");
        EXPECT_FALSE(reopened->hasKey("gone"));
        EXPECT_EQ(reopened->getInt("later"), 1);
    }
}

TEST_F(KeyValueStoreFaultTest, AFaultStillOnAtCloseIsLoggedWithWhatWasLost) {
    FaultScope scope;
    {
        auto store = KeyValueStore::open(file_, FaultyVfs::name());
        ASSERT_TRUE(store->setInt("coin", 10));
        FaultyVfs::failWrites(SQLITE_FULL);
        EXPECT_FALSE(store->setInt("coin", 20));
        // Marked after the failed write, so the line looked for below has to come from the close.
        const std::size_t firstLine = Log::lineCount();
        // Destroys the store with the fault still armed. The one change lost is coin = 20.
        store.reset();
        EXPECT_TRUE(Log::contains("changes not saved: 1", firstLine));
    }
    FaultyVfs::failWrites(0);
    // 10 is the last value saved before the disk filled up; 20 was held for that run alone.
    EXPECT_EQ(KeyValueStore::open(file_)->getInt("coin"), 10);
}

TEST_F(KeyValueStoreFaultTest, ASecondGameOnTheSameFileReadsItAndWritesNothing) {
    auto first = KeyValueStore::open(file_);
    ASSERT_TRUE(first->setInt("coin", 500));
    const std::size_t firstLine = Log::lineCount();
    {
        auto second = KeyValueStore::open(file_);
        EXPECT_TRUE(Log::contains("another game is running", firstLine));
        EXPECT_FALSE(second->isPersistent());
        EXPECT_EQ(second->getInt("coin"), 500);
        // The write is refused for the file but kept in this store's memory, so the read below
        // gives 1 while the file stays at 500.
        EXPECT_FALSE(second->setInt("coin", 1));
        EXPECT_NE(second->unsavedReason().find("another game"), std::string::npos);
        EXPECT_EQ(second->getInt("coin"), 1);

        EXPECT_TRUE(first->setInt("coin", 600)) << "the first game goes on saving";
    }
    // The first store has to go before the next open, or that one would be turned away as well.
    first.reset();
    auto next = KeyValueStore::open(file_);
    EXPECT_TRUE(next->isPersistent()) << "the folder is free once the first game has closed";
    // 600 is the first game's last save; the second game's 1 never reached the file.
    EXPECT_EQ(next->getInt("coin"), 600);
}

}  // namespace
}  // namespace ts
