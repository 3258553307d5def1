#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/damaged_file.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"
#include "platform/log.h"

namespace ts {
namespace {

using test::filesStartingWith;
using test::readBytes;
using test::StoreDirTest;
using test::writeBytes;

constexpr int kPageSize = 4096;  // SQLite's default, which the store keeps.

// A genuine store file of several pages, closed cleanly (no WAL left beside it).
void writeRealStore(const std::filesystem::path& file) {
    auto store = KeyValueStore::open(file);
    for (int i = 0; i < 300; ++i)
        store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store->setInt("coin", 2000);
}

class KeyValueStoreRecoveryTest : public StoreDirTest {
  protected:
    std::vector<std::filesystem::path> asides(const std::filesystem::path& dir) {
        return filesStartingWith(dir, "prefs.sqlite3.damaged-");
    }

    // Opens a damaged file and checks it was set aside intact and replaced by a working empty
    // store.
    void expectRecovered(const std::filesystem::path& file) {
        const std::string original = readBytes(file);
        const std::size_t firstLine = Log::lineCount();
        const auto before = asides(file.parent_path());

        auto store = KeyValueStore::open(file);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_FALSE(store->hasKey("coin"));
        EXPECT_EQ(store->getInt("coin"), 0);

        const auto after = asides(file.parent_path());
        ASSERT_EQ(after.size(), before.size() + 1);
        std::filesystem::path aside;
        for (const auto& candidate : after)
            if (std::find(before.begin(), before.end(), candidate) == before.end())
                aside = candidate;
        EXPECT_EQ(readBytes(aside), original);
        EXPECT_TRUE(Log::contains("moved it to " + aside.string(), firstLine));

        store->setInt("coin", 55);
        store.reset();
        auto reopened = KeyValueStore::open(file);
        EXPECT_EQ(reopened->getInt("coin"), 55);
        EXPECT_EQ(asides(file.parent_path()).size(), after.size())
            << "the fresh store was not usable";
    }
};

std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

TEST_F(KeyValueStoreRecoveryTest, DamagedFilesAreSetAsideAndReplaced) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"garbage bytes", [](const auto& file) { writeBytes(file, garbage(3 * kPageSize + 17)); }},
        {"truncated database",
         [](const auto& file) {
             writeRealStore(file);
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"a page overwritten",
         [](const auto& file) {
             writeRealStore(file);
             std::string bytes = readBytes(file);
             ASSERT_GT(bytes.size(), 6u * kPageSize);
             bytes.replace(4 * kPageSize, kPageSize, garbage(kPageSize));
             writeBytes(file, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caseDir = dir_ / c.name;
        std::filesystem::create_directories(caseDir);
        const auto file = caseDir / "prefs.sqlite3";
        c.damage(file);
        expectRecovered(file);
    }
}

TEST_F(KeyValueStoreRecoveryTest, UnreadableFileIsSetAsideAndReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permission bits say";
    writeRealStore(file_);
    const std::string original = readBytes(file_);
    ASSERT_EQ(chmod(file_.c_str(), 0), 0);
    const std::size_t firstLine = Log::lineCount();

    auto store = KeyValueStore::open(file_);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_FALSE(store->hasKey("coin"));
    const auto aside = asides(dir_);
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(chmod(aside[0].c_str(), 0600), 0);
    EXPECT_EQ(readBytes(aside[0]), original);
    EXPECT_TRUE(Log::contains("moved it to " + aside[0].string(), firstLine));
}

TEST_F(KeyValueStoreRecoveryTest, ALaterDamageKeepsTheEarlierAsideFile) {
    writeBytes(file_, garbage(kPageSize));
    expectRecovered(file_);
    writeBytes(file_, garbage(2 * kPageSize));
    expectRecovered(file_);
    EXPECT_EQ(asides(dir_).size(), 2u);
}

TEST_F(KeyValueStoreRecoveryTest, MovingAsideNeverReplacesAnAsideFromTheSameSecond) {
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

TEST_F(KeyValueStoreRecoveryTest, NoUsableFolderFallsBackToMemory) {
    writeBytes(dir_ / "blocker", "a file where the folder should be");
    const std::size_t firstLine = Log::lineCount();

    auto store = KeyValueStore::open(dir_ / "blocker" / "prefs.sqlite3");
    EXPECT_FALSE(store->isPersistent());
    store->setInt("coin", 9);
    EXPECT_EQ(store->getInt("coin"), 9);
    EXPECT_TRUE(Log::contains("values last only this run", firstLine));
    EXPECT_EQ(readBytes(dir_ / "blocker"), "a file where the folder should be");
}

}  // namespace
}  // namespace ts
