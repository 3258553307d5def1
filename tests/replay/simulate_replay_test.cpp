// simulate leaves a replay of every match it could not decide, only when asked for a folder,
// and that replay plays the same undecided match again; a decided match leaves none.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/replay_run.h"
#include "app/runtime.h"
#include "app/simulate.h"
#include "platform/log.h"

namespace ts {
namespace {

TEST(SimulateReplayTest, AnUndecidedMatchLeavesAReplayThatPlaysItAgain) {
    Log::setEcho(false);
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("simulate_replays_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SimulateOptions o;
    o.seed = 21;
    o.scene = "VsPlayer";
    o.maxSeconds = 40;  // far too short for a match
    PlayedMatch unasked = playSimulatedMatch(0, o);
    EXPECT_TRUE(unasked.result.replayFile.empty());
    EXPECT_FALSE(std::filesystem::exists(dir));

    o.replayDir = dir.string();
    PlayedMatch undecided = playSimulatedMatch(0, o);
    ASSERT_FALSE(undecided.result.over);
    ASSERT_FALSE(undecided.result.replayFile.empty());
    std::string refused;
    auto file = readReplayFile(undecided.result.replayFile, refused);
    ASSERT_TRUE(file) << refused;
    ReplayOutcome back;
    {
        Runtime runtime(replayRuntimeOptions(*file, true));
        back = playReplay(runtime, *file);
    }
    EXPECT_FALSE(back.divergedAt) << back.divergence;
    EXPECT_EQ(describeResult(back.result), describeResult(undecided.result));

    o.maxSeconds = AutoplayOptions{}.maxSeconds;
    o.scene = "VsComputer";
    o.seed = 4;
    PlayedMatch decided = playSimulatedMatch(0, o);
    ASSERT_TRUE(decided.result.over);
    EXPECT_TRUE(decided.result.replayFile.empty());
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
