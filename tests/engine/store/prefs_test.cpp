/*
 * Tests the static Prefs calls, which act on whichever store is currently installed. Each test
 * installs a file-backed store or resets to an empty one in memory, then compares what Prefs
 * reports with the store's own state. Because the installed store outlives a single test, the
 * fixture resets it before the base class finishes its own teardown.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/faulty_vfs.h"
#include "engine/store/store_service.h"
#include "engine/store/store_test_support.h"
#include "platform/store.h"

namespace ts {
namespace {

class PrefsTest : public test::StoreDirTest {
  protected:
    void TearDown() override {
        installStore(nullptr);  // Later tests start from an empty store and the file is released.
        StoreDirTest::TearDown();
    }
};

TEST_F(PrefsTest, WritesGoToTheInstalledStoreAndPersist) {
    installStore(KeyValueStore::open(file_));
    Prefs::setInt("coin", 2000);
    Prefs::setString("SFX", "ON");
    EXPECT_EQ(currentStore()->file(), file_);
    EXPECT_EQ(Prefs::getInt("coin"), 2000);
    EXPECT_EQ(Prefs::getString("SFX"), "ON");
    EXPECT_TRUE(Prefs::hasKey("SFX"));

    installStore(nullptr);  // One store per file at a time: the second would only read it.
    installStore(KeyValueStore::open(file_));
    EXPECT_EQ(Prefs::getInt("coin"), 2000);
    EXPECT_EQ(Prefs::getString("SFX"), "ON");
}

TEST_F(PrefsTest, ResettingInstallsAnEmptyInMemoryStore) {
    Prefs::setInt("coin", 5);
    installStore(nullptr);
    // Ends the test on null, since the next line dereferences the pointer.
    ASSERT_NE(currentStore(), nullptr);
    EXPECT_FALSE(currentStore()->isPersistent());
    EXPECT_FALSE(Prefs::hasKey("coin"));
    EXPECT_EQ(Prefs::getInt("coin"), 0);
    EXPECT_EQ(Prefs::getString("PlayerName"), "");
}

TEST_F(PrefsTest, AWriteThatCannotBeSavedSaysSoAndStillReadsBack) {
    // Local to the test body, so the faults are cleared before TearDown replaces the store and the
    // file is closed.
    test::FaultScope scope;
    installStore(KeyValueStore::open(file_, test::FaultyVfs::name()));
    // A write that succeeds first shows that the empty reason is the normal state and that the
    // later one comes from the fault.
    EXPECT_TRUE(Prefs::setInt("coin", 100));
    EXPECT_TRUE(Prefs::unsavedReason().empty());
    test::FaultyVfs::failWrites(SQLITE_FULL);
    // False means not saved, not rejected: the value goes from 100 to 300 for readers although the
    // file could not take it.
    EXPECT_FALSE(Prefs::setInt("coin", 300));
    EXPECT_FALSE(Prefs::setString("SFX", "OFF"));
    EXPECT_EQ(Prefs::getInt("coin"), 300);
    EXPECT_EQ(Prefs::getString("SFX"), "OFF");
    EXPECT_NE(Prefs::unsavedReason().find("full"), std::string::npos) << Prefs::unsavedReason();
}

}  // namespace
}  // namespace ts
