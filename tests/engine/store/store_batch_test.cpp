// Writes saved together: nothing of a batch reaches the file before it ends, all of it does when
// it ends, and a kill at any moment leaves the file with a whole batch or none of it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/store/faulty_vfs.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_service.h"
#include "engine/store/store_test_support.h"
#include "platform/store.h"

namespace ts {
namespace {

class StoreBatchTest : public test::StoreDirTest {
  protected:
    void TearDown() override {
        installStore(nullptr);
        StoreDirTest::TearDown();
    }
    /// The integer under `key` as another program reading the file sees it; -1 when absent.
    int inFile(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
};

TEST_F(StoreBatchTest, NothingReachesTheFileUntilTheOutermostBatchEnds) {
    installStore(KeyValueStore::open(file_));
    Prefs::setInt("a", 1);
    {
        PrefsBatch outer;
        EXPECT_TRUE(Prefs::setInt("a", 2));
        {
            PrefsBatch inner;
            EXPECT_TRUE(Prefs::setInt("b", 3));
            EXPECT_TRUE(inner.commit());
        }
        Prefs::setString("c", "x");
        EXPECT_EQ(Prefs::getInt("a"), 2) << "the game reads its own writes at once";
        EXPECT_EQ(Prefs::getInt("b"), 3);
        EXPECT_EQ(inFile("a"), 1);
        EXPECT_EQ(inFile("b"), -1) << "the inner batch's end saved part of the outer one";
    }
    EXPECT_EQ(inFile("a"), 2);
    EXPECT_EQ(inFile("b"), 3);
    EXPECT_EQ(currentStore()->unsavedCount(), 0u);

    // Writes after a batch are saved one by one again.
    Prefs::setInt("d", 4);
    EXPECT_EQ(inFile("d"), 4);
}

TEST_F(StoreBatchTest, ABatchTheDiskRefusesHoldsForTheRunAndIsSavedWholeLater) {
    test::FaultScope scope;
    installStore(KeyValueStore::open(file_, test::FaultyVfs::name()));
    {
        PrefsBatch batch;
        Prefs::setInt("a", 1);
        test::FaultyVfs::failWrites(SQLITE_FULL);
        Prefs::setInt("b", 2);
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_EQ(Prefs::getInt("a"), 1);
    EXPECT_EQ(Prefs::getInt("b"), 2);
    EXPECT_EQ(inFile("a"), -1);
    test::FaultyVfs::failWrites(0);
    EXPECT_TRUE(currentStore()->saveUnsaved());
    EXPECT_EQ(inFile("a"), 1);
    EXPECT_EQ(inFile("b"), 2);
}

TEST_F(StoreBatchTest, AKillAtAnyMomentLeavesAWholeBatchOrNone) {
    // The child writes batches of the same number under many keys as fast as it can; kills
    // land at different moments, each after some batches have been saved.
    constexpr int kKeys = 40;
    for (const int afterMicroseconds : {2000, 7000, 15000, 30000}) {
        SCOPED_TRACE("kill after " + std::to_string(afterMicroseconds) + " us");
        for (const auto& left : test::filesStartingWith(dir_, "prefs.sqlite3"))
            std::filesystem::remove(left);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installStore(KeyValueStore::open(file_));
            for (int round = 1;; ++round) {
                PrefsBatch batch;
                for (int k = 0; k < kKeys; ++k) Prefs::setInt("k" + std::to_string(k), round);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(afterMicroseconds));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = KeyValueStore::open(file_);
        const int round = store->getInt("k0");
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(store->getInt("k" + std::to_string(k)), round) << "key " << k;
        EXPECT_TRUE(test::filesStartingWith(dir_, "prefs.sqlite3.damaged").empty());
    }
}

}  // namespace
}  // namespace ts
