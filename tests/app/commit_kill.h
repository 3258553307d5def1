#pragma once
// The real game killed at each of its store commits in turn, during one flow of play: after every
// kill the store must hold the whole state before the flow or the whole state after it.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace ts::test {

/// One flow of play whose store writes belong together.
struct CommitKillFlow {
    const char* name;
    /// Values in the store file before the game starts (an int or a string each).
    std::vector<std::pair<std::string, nlohmann::json>> seed;
    /// Requests that bring the game to the flow; each must succeed.
    std::vector<nlohmann::json> setup;
    /// The requests during whose commits the game is killed.
    std::vector<nlohmann::json> flow;
};

/// Every row of a store file as text ("int 5", "text ON"), by key.
using StoreContents = std::map<std::string, std::string>;

StoreContents storeContents(const std::filesystem::path& dataDir);
std::string shown(const StoreContents& contents);

struct CommitKillResult {
    StoreContents before;  ///< the store once the setup has run
    StoreContents after;   ///< the store once the flow has run to its end
    /// What the store held after each kill that landed in the flow, in commit order, and the
    /// data folder each kill left.
    std::vector<StoreContents> afterKills;
    std::vector<std::filesystem::path> killedIn;
    int setupCommits = 0;
};

/// Plays `flow` in folders under `root`: once to its start, then with the game killed at its
/// first commit, its second, ... until one run gets through the whole flow.
CommitKillResult killAtEveryCommit(const CommitKillFlow& flow, const std::filesystem::path& root);

/// Checks a result: the flow changed the store, at least one kill landed in it, and every kill
/// left the state before or the state after.
void expectBeforeOrAfterOnly(const CommitKillResult& result);

}  // namespace ts::test
