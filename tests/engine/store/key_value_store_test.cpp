/*
 * Exercises the key-value store directly, both file-backed and in memory. Values are written
 * through one store object and read back through the same one, or through a second one opened on
 * the same path after the first is closed. Since a missing key and a value of the wrong kind both
 * read as the default, hasKey is what tells these cases apart.
 */
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/store/store_test_support.h"

namespace ts {
namespace {

using test::StoreDirTest;

class KeyValueStoreTest : public StoreDirTest {};

TEST_F(KeyValueStoreTest, AbsentKeysReadZeroAndEmptyInEitherMode) {
    // The order matters below: index 0 is the file-backed store and index 1 the one in memory.
    std::unique_ptr<KeyValueStore> stores[] = {KeyValueStore::open(file_),
                                               KeyValueStore::openInMemory()};
    for (const auto& store : stores) {
        EXPECT_EQ(store->getInt("missing"), 0);
        EXPECT_EQ(store->getString("missing"), "");
        EXPECT_FALSE(store->hasKey("missing"));
    }
    EXPECT_TRUE(stores[0]->isPersistent());
    EXPECT_FALSE(stores[1]->isPersistent());
}

TEST_F(KeyValueStoreTest, ReadingTheOtherKindYieldsTheDefault) {
    auto store = KeyValueStore::open(file_);
    store->setInt("count", 7);
    store->setString("name", "Guest42");
    EXPECT_EQ(store->getString("count"), "");
    EXPECT_EQ(store->getInt("name"), 0);
    // The key still exists although the mismatched read gave the default, so a default alone does
    // not prove absence.
    EXPECT_TRUE(store->hasKey("count"));
    EXPECT_TRUE(store->hasKey("name"));

    // A write of the other kind replaces the value entirely.
    store->setString("count", "seven");
    EXPECT_EQ(store->getInt("count"), 0);
    EXPECT_EQ(store->getString("count"), "seven");
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopeningExactly) {
    // The length is given because the string holds a NUL: 3 letters, the NUL and 6 more make 10.
    // Without it the constructor would stop after "nul".
    const std::string awkward = std::string("nul\0inside", 10) + " \xC3\xA9 'quote' \"double\"";
    const std::string longText(100'000, 'x');
    {
        // The test does not create these nested directories itself; opening the store has to.
        auto store = KeyValueStore::open(dir_ / "nested" / "deeper" / "prefs.sqlite3");
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setInt("rewritten", 1);
        store->setInt("rewritten", 2);
        store->setString("empty", "");
        store->setString("awkward", awkward);
        store->setString("long", longText);
        store->setInt("gone", 5);
        store->remove("gone");
    }
    // The first store was closed at the end of the block, so these values come from the file and
    // not from its memory.
    auto store = KeyValueStore::open(dir_ / "nested" / "deeper" / "prefs.sqlite3");
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    EXPECT_EQ(store->getInt("rewritten"), 2);
    // getString gives "" for a missing key too, so only hasKey shows that the empty string was
    // stored.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty"), "");
    EXPECT_EQ(store->getString("awkward"), awkward);
    EXPECT_EQ(store->getString("long"), longText);
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getInt("gone"), 0);
}

TEST_F(KeyValueStoreTest, InMemoryStoresAreIndependentAndForgotten) {
    auto first = KeyValueStore::openInMemory();
    first->setInt("coins", 10);
    // Opened while the first is still alive, to show that the two share nothing.
    auto second = KeyValueStore::openInMemory();
    EXPECT_FALSE(second->hasKey("coins"));
    // Destroying the first store and opening another checks that its values do not linger in the
    // process.
    first.reset();
    EXPECT_FALSE(KeyValueStore::openInMemory()->hasKey("coins"));
}

}  // namespace
}  // namespace ts
