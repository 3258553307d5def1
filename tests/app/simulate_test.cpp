// The simulate command: workers give the matches one process gives, also after this process
// has run a game of its own; the command line refuses what does not parse with status 2, a
// stuck match makes the run fail, a seed is the same match as autoplay's, and nothing is
// written to the player's data.

#include "app/simulate.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "cli_run.h"
#include "platform/log.h"

namespace ts {
namespace {

// The spawner is forked while this test program has no thread but its main one (see
// startSimulateSpawner), and only once every static initialiser has run: forked earlier, its
// workers would lack the asset loaders that the engine registers at start-up.
bool spawnerStarted = false;

class SpawnerBeforeTheTests : public ::testing::Environment {
  public:
    void SetUp() override {
        startSimulateSpawner();
        spawnerStarted = true;
    }
};
const auto* const spawnerEnvironment =
    ::testing::AddGlobalTestEnvironment(new SpawnerBeforeTheTests);

using test::GameRun;
using test::runGame;

std::string lineStarting(const std::string& text, const std::string& prefix) {
    std::size_t at = text.find(prefix);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
}

SimulateOptions shortMatches(int matches, int jobs) {
    SimulateOptions o;
    o.matches = matches;
    o.jobs = jobs;
    o.seed = 21;
    o.maxSeconds = 45;
    return o;
}

TEST(SimulateTest, WorkersPlayTheMatchesOneProcessPlaysAfterAGameRanHere) {
    ASSERT_TRUE(spawnerStarted);
    Log::setEcho(false);
    {
        // A game leaves the ad network's notice thread running in this process; workers forked
        // from here would wait for it for ever.
        RuntimeOptions quiet;
        quiet.memoryStore = true;
        Runtime game(quiet);
        game.startScene("VsComputer");
        game.engine().runFrames(30);
    }
    std::vector<PlayedMatch> alone = playSimulatedMatches(shortMatches(3, 1));
    std::vector<PlayedMatch> shared = playSimulatedMatches(shortMatches(3, 3));
    ASSERT_EQ(alone.size(), 3u);
    ASSERT_EQ(shared.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shared[i].index, i);
        EXPECT_EQ(describeResult(shared[i].result), describeResult(alone[i].result)) << i;
        EXPECT_EQ(shared[i].result.side1.shots, alone[i].result.side1.shots) << i;
        EXPECT_EQ(shared[i].result.stuck, alone[i].result.stuck) << i;
    }
}

TEST(SimulateCommandTest, BadNumbersAndNamesExitWithStatusTwoAndAUsage) {
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"simulate --matches 0", "--matches 0"},
        {"simulate --matches 99999999999", "--matches 99999999999"},
        {"simulate --jobs -1", "--jobs -1"},
        {"simulate --seed -3", "--seed -3"},
        {"simulate --seed 99999999999999999999999", "--seed"},
        {"simulate --max-seconds nan", "--max-seconds"},
        {"simulate --p1 robot", "planner or computer"},
        {"simulate --scene HomeScene", "VsComputer or VsPlayer"},
        {"simulate --fast", "unknown argument"},
        {"simulate --matches", "needs a value"},
        {"--headless --frames 1 --scene 99999999999", "--scene 99999999999"},
        {"--headless --frames -2", "--frames"},
        {"--headless --frames 2147483648", "--frames"},
        {"--headless --seed 1x", "--seed"},
        {"--offline --online", "contradict"},
    };
    for (const Case& c : cases) {
        GameRun r = runGame(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("usage: tumbleshot"), std::string::npos) << c.args;
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.back(), '\n') << c.args;
    }
    GameRun help = runGame("simulate --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--p1 WHO"), std::string::npos);
    EXPECT_EQ(help.out.back(), '\n');
}

TEST(SimulateCommandTest, AStuckMatchFailsTheRunAndSaysWhy) {
    // No first shot comes within a tenth of a second of the start, so the match counts as stuck.
    GameRun r = runGame("simulate --matches 1 --seed 2 --stall-seconds 0.1");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("stuck at frame "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("undecided 1 (stuck 1)"), std::string::npos) << r.out;
}

TEST(SimulateCommandTest, ASeedIsTheSameMatchAsAutoplaysAndNothingIsWritten) {
    std::string home = ::testing::TempDir() + "simulate_home_" + std::to_string(::getpid());
    std::string dataDir = home + "/asked";
    std::filesystem::create_directories(home);
    std::string env = "HOME=" + home + " XDG_DATA_HOME= TUMBLESHOT_DATA_DIR=";
    GameRun simulated = runGame("simulate --matches 1 --seed 4 --data-dir " + dataDir, "2>&1", env);
    ASSERT_EQ(simulated.status, 0) << simulated.out;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "simulate wrote into the player's folders";

    GameRun autoplay =
        runGame("--headless --autoplay --seed 4 --data-dir " + home + "/autoplay", "2>&1", env);
    ASSERT_EQ(autoplay.status, 0) << autoplay.out;
    std::string match = lineStarting(simulated.out, "match 0 (seed 4): ");
    std::string result = lineStarting(autoplay.out, "result: ");
    ASSERT_FALSE(match.empty()) << simulated.out;
    ASSERT_FALSE(result.empty()) << autoplay.out;
    std::string played = match.substr(std::string("match 0 (seed 4): ").size());
    EXPECT_EQ(result.substr(std::string("result: ").size(), played.size()), played);
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace ts
