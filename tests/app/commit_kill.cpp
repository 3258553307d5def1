/*
 * Plays one flow of requests against the real game again and again, each time in a newly seeded
 * folder and with the kill one commit later. The commit number reaches the game through an
 * environment variable; a null reply shows that the game has died, and the list being played at
 * that moment tells a setup kill from a flow kill. A run of the setup alone gives the state
 * before, and the first run that outlasts its kill number gives the state after. Stores are read
 * straight from their SQLite file and compared as text.
 */
#include "commit_kill.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>

#include "driver_process.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"

namespace ts::test {
namespace {

using nlohmann::json;

// No flow of the game commits anywhere near this often; a run past it is a game that never
// gets through the flow.
constexpr int kMostCommits = 60;

// The test's own process makes these writes, so they do not use up the game's commit count. A
// folder that already exists is not emptied, so each run needs a path of its own.
void seedStore(const std::filesystem::path& dataDir, const CommitKillFlow& flow) {
    std::filesystem::create_directories(dataDir);
    auto store = KeyValueStore::open(storeFileIn(dataDir));
    for (const auto& [key, value] : flow.seed) {
        if (value.is_string())
            store->setString(key, value.get<std::string>());
        else
            store->setInt(key, value.get<int>());
    }
}

enum class Reached { SetupCut, FlowCut, End };

// Plays the flow on a seeded folder, the game killed at commit `killAt` (0: never); a run that
// gets through is killed by the test once the flow is answered.
Reached play(const CommitKillFlow& flow, const std::filesystem::path& dataDir, int killAt) {
    // When only the setup is empty, the state before is the seed alone, and a commit made while
    // the game starts counts towards the flow.
    seedStore(dataDir, flow);
    // With nothing to play, the flow starts with the game itself.
    if (flow.setup.empty() && flow.flow.empty()) return Reached::End;
    std::vector<std::pair<std::string, std::string>> environment;
    if (killAt > 0) environment.emplace_back("TUMBLESHOT_KILL_AT_COMMIT", std::to_string(killAt));
    DriverProcess game(dataDir, environment);
    // A null reply alone does not tell the planned kill from a crash or an early exit, so the way
    // the process ended is checked too.
    auto cut = [&](Reached where) {
        EXPECT_TRUE(game.endedByKill()) << "the game ended, but not by the kill at " << killAt;
        return where;
    };
    for (const json& request : flow.setup) {
        const json reply = game.call(request);
        // Null has to be handled before the check below, because value() throws on a null json.
        if (reply.is_null()) return cut(Reached::SetupCut);
        EXPECT_TRUE(reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
    }
    for (const json& request : flow.flow) {
        const json reply = game.call(request);
        if (reply.is_null()) return cut(Reached::FlowCut);
        EXPECT_TRUE(reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
    }
    // No quit is requested, so the store holds only what was committed by the last reply, not what
    // an orderly exit might add.
    game.killHard();
    return Reached::End;
}

}  // namespace

StoreContents storeContents(const std::filesystem::path& dataDir) {
    StoreContents contents;
    const auto file = storeFileIn(dataDir);
    if (!std::filesystem::exists(file)) return contents;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    const int prepared = sqlite3_prepare_v2(
        db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &rows, nullptr);
    // A fresh file may hold no table yet.
    while (prepared == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
        // SQLite owns these texts only until the next step, so they are copied into the map at
        // once. A NULL column gives a null pointer, read here as empty text. Kind 0 is an integer,
        // so the number 5 becomes "int 5" and cannot equal the string "text 5".
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 3));
        contents[key ? key : ""] = sqlite3_column_int(rows, 1) == 0
                                       ? "int " + std::to_string(sqlite3_column_int(rows, 2))
                                       : "text " + std::string(text ? text : "");
    }
    // The statement goes first, since sqlite3_close refuses while one is open. If the prepare
    // failed, the pointer is null and finalizing it does nothing.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_TRUE(filesStartingWith(dataDir, "prefs.sqlite3.damaged").empty());
    return contents;
}

std::string shown(const StoreContents& contents) {
    std::string text;
    for (const auto& [key, value] : contents) text += key + "=" + value + "; ";
    return text;
}

// Relies on the game making the same commits in every run. With 2 commits in the setup and 3 in
// the flow, kills 1 and 2 only raise setupCommits, kills 3 to 5 are recorded, and run 6 gets
// through and gives the state after.
CommitKillResult killAtEveryCommit(const CommitKillFlow& flow, const std::filesystem::path& root) {
    signal(SIGPIPE, SIG_IGN);  // A game killed mid-request must fail the test, not end it.
    CommitKillResult result;
    CommitKillFlow toStart = flow;
    toStart.flow.clear();
    EXPECT_EQ(play(toStart, root / "before", 0), Reached::End);
    result.before = storeContents(root / "before");

    for (int killAt = 1; killAt <= kMostCommits; ++killAt) {
        const auto dataDir = root / ("kill at " + std::to_string(killAt));
        const Reached reached = play(flow, dataDir, killAt);
        // A setup cut short matches neither state, so its store is not kept.
        if (reached == Reached::SetupCut) {
            ++result.setupCommits;
            continue;
        }
        if (reached == Reached::FlowCut) {
            // Both lists grow together, so one index names a kill's contents and its folder.
            result.afterKills.push_back(storeContents(dataDir));
            result.killedIn.push_back(dataDir);
            continue;
        }
        result.after = storeContents(dataDir);
        return result;
    }
    ADD_FAILURE() << flow.name << ": still committing after " << kMostCommits << " commits";
    return result;
}

// The first two checks keep the loop from passing for nothing: with equal states or no kills it
// would prove little. Whole stores are compared, so one with the new coins but another key still
// old fails.
void expectBeforeOrAfterOnly(const CommitKillResult& result) {
    EXPECT_NE(result.before, result.after) << "the flow changed nothing: " << shown(result.after);
    EXPECT_FALSE(result.afterKills.empty()) << "no commit in the flow";
    for (std::size_t i = 0; i < result.afterKills.size(); ++i) {
        const StoreContents& found = result.afterKills[i];
        EXPECT_TRUE(found == result.before || found == result.after)
            << "killed at flow commit " << i + 1 << " of " << result.afterKills.size()
            << ", the store holds " << shown(found) << "\nbefore: " << shown(result.before)
            << "\nafter: " << shown(result.after);
    }
}

}  // namespace ts::test
