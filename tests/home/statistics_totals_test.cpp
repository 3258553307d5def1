// The arithmetic of the statistics and where they are kept: the winning run across losses, the
// counts held at the largest value, damaged stored values, and no key of the game touched.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/store_service.h"
#include "engine/store/store_test_support.h"
#include "home/resource_manager.h"
#include "home/statistics.h"
#include "platform/store.h"

namespace ts {
namespace {

using Kind = MatchFigures::Kind;

// Sets only the kind and the win. The other figures keep the defaults of MatchFigures, so a test
// assigns just those it is about.
MatchFigures win(Kind kind = Kind::VsComputer) {
    MatchFigures m;
    m.kind = kind;
    m.won = true;
    return m;
}
// Never assigns `won`: the run cases that expect 0 after a loss rest on its default being false.
MatchFigures loss(Kind kind = Kind::VsComputer) {
    MatchFigures m;
    m.kind = kind;
    return m;
}

// The third case traced: the current run goes 1, 2, 3, then 0 at the loss and 1 at the last win,
// while the longest run stays at 3. In the fourth, the longest goes 1, 1, 1, 2.
TEST(StatisticsRunTest, TheRunGrowsWithWinsEndsAtALossAndTheLongestIsKept) {
    const struct {
        const char* name;
        std::vector<MatchFigures> matches;
        int current, longest;
    } cases[] = {
        {"three wins", {win(), win(), win()}, 3, 3},
        {"a loss ends the run", {win(), win(), loss()}, 0, 2},
        {"a shorter run after a loss keeps the longest",
         {win(), win(), win(), loss(), win()},
         1,
         3},
        {"a longer run after a loss replaces it", {win(), loss(), win(), win()}, 2, 2},
        {"two-person matches count in the run",
         {win(Kind::TwoPeople), win(), loss(Kind::TwoPeople), win()},
         1,
         2},
        {"losses only", {loss(), loss()}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsTotals t;
        // `added` returns new totals, so each result is assigned back and becomes the start of the
        // next match. The order of the matches matters.
        for (const MatchFigures& m : c.matches) t = Statistics::added(t, m);
        EXPECT_EQ(t.currentRun, c.current);
        EXPECT_EQ(t.longestRun, c.longest);
    }
}

TEST(StatisticsRunTest, CountsStopAtTheLargestValueAndNegativeFiguresAddNothing) {
    constexpr int kMost = std::numeric_limits<int>::max();
    StatisticsTotals t;
    // Only 100 below the limit, so the 600 coins won below would pass it by 500, and a plain int
    // addition would overflow.
    t.coinsWon = kMost - 100;
    // Already full, so one more match must leave it as it is. The wins start at 0 and still go to
    // 1: each count is limited by itself.
    t.matchesVsComputer = kMost;
    MatchFigures m = win();
    m.coinsWon = 600;
    m.marblesSunk = -5;
    m.fouls = -1;
    t = Statistics::added(t, m);
    EXPECT_EQ(t.coinsWon, kMost);
    EXPECT_EQ(t.matchesVsComputer, kMost);
    EXPECT_EQ(t.winsVsComputer, 1);
    EXPECT_EQ(t.marblesSunk, 0);
    EXPECT_EQ(t.fouls, 0);
}

class StatisticsStoreTest : public test::StoreDirTest {
  protected:
    // The installed store is replaced before the base class cleans up, so one opened on `file_` is
    // not still installed by then.
    void TearDown() override {
        installStore(nullptr);
        StoreDirTest::TearDown();
    }
    /// Every row of the store file as another program sees it: key -> kind and value.
    std::map<std::string, std::string> rowsInFile() {
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        // Read-only mode never creates a file: if the store has not written one, the open fails
        // here instead of passing for an empty table.
        EXPECT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(s, 3);
            // A row becomes "kind:int:text". A NULL number reads as 0 and a NULL text as empty, so
            // a change of the kind alone still shows as a difference.
            rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                std::to_string(sqlite3_column_int(s, 1)) + ":" +
                std::to_string(sqlite3_column_int(s, 2)) + ":" +
                (text ? reinterpret_cast<const char*>(text) : "");
        }
        // The statement goes first: `sqlite3_close` refuses to close a connection that still has
        // an open statement.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(StatisticsStoreTest, RecordingWritesItsOwnKeysAndNoKeyOfTheGame) {
    installStore(KeyValueStore::open(file_));
    // Every key the game keeps, each with a value of its own kind.
    int n = 1;
    // The numbers run from 1 to 13, so a value that lands under another of these keys is noticed.
    for (std::string_view key :
         {ResourceManager::IsGameLoadedFirst, ResourceManager::ShowAppUpdate,
          ResourceManager::IS_RATE_SHOW, ResourceManager::Coins, ResourceManager::SplashScreen,
          ResourceManager::FirstRateUsShow, ResourceManager::CurrentSelectedPlayer,
          ResourceManager::CurrentSelectedPlayer2, ResourceManager::CurrentSelectedStriker,
          ResourceManager::SliderStrikerImg, ResourceManager::GameOpenCounter,
          ResourceManager::OpenRateUs, ResourceManager::IsRateUsPanel_Opened})
        Prefs::setInt(key, n++);
    for (int skin = 0; skin < 12; ++skin) Prefs::setInt(ResourceManager::playerLockKey(skin), 1);
    for (std::string_view key :
         {ResourceManager::VIBRATE, ResourceManager::SOUND_EFFECT, ResourceManager::BG_MUSIC,
          ResourceManager::PlayerName, ResourceManager::Player2Name})
        Prefs::setString(key, "kept");
    // Read through a second connection, so the snapshot holds what has reached the file, not what
    // the store may keep in memory.
    const auto before = rowsInFile();

    MatchFigures m = win();
    m.marblesSunk = 9;
    m.fouls = 2;
    m.coinsWon = 400;
    Statistics::record(m);
    const auto after = rowsInFile();

    for (const auto& [key, value] : before) {
        ASSERT_TRUE(after.count(key)) << key << " was removed";
        EXPECT_EQ(after.at(key), value) << key << " was changed";
    }
    std::vector<std::string> added;
    // A map is walked in key order, so `added` comes out sorted and `ours` is sorted to match.
    // Equality demands that one match writes every statistics key, including those whose count it
    // does not raise.
    for (const auto& [key, value] : after)
        if (!before.count(key)) added.push_back(key);
    std::vector<std::string> ours(Statistics::keys.begin(), Statistics::keys.end());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(added, ours);

    StatisticsTotals expected;
    expected.matchesVsComputer = expected.winsVsComputer = 1;
    expected.marblesSunk = 9;
    expected.fouls = 2;
    expected.coinsWon = 400;
    expected.currentRun = expected.longestRun = 1;
    EXPECT_EQ(Statistics::read(), expected);
}

TEST_F(StatisticsStoreTest, DamagedStoredValuesCountFromZero) {
    // A negative count, and text where a number belongs. Both must count as 0: the fouls end at 1,
    // not at -39, and the marbles at 3.
    Prefs::setInt("Stats.Fouls", -40);
    Prefs::setString("Stats.MarblesSunk", "lots");
    MatchFigures m = loss();
    m.fouls = 1;
    m.marblesSunk = 3;
    Statistics::record(m);
    EXPECT_EQ(Statistics::read().fouls, 1);
    EXPECT_EQ(Statistics::read().marblesSunk, 3);
}

}  // namespace
}  // namespace ts
