// The replays kept in tests/replays/ play back to the end they recorded, with no frame parting
// from the recording: a change that moves any body of those matches shows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/replay_run.h"
#include "app/runtime.h"
#include "platform/log.h"

namespace ts {
namespace {

std::filesystem::path fixtureFolder() {
    return std::filesystem::path(TS_ASSETS_DIR).parent_path() / "tests" / "replays";
}

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(fixtureFolder()))
        if (e.path().extension() == ".replay") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayFixture, PlaysBackToItsRecordedEnd) {
    Log::setEcho(false);
    std::string refused;
    auto file = readReplayFile(fixtureFolder() / (GetParam() + ".replay"), refused);
    ASSERT_TRUE(file) << refused;
    // The fixtures were recorded by the game's executable, not this one: the build check is
    // what the command adds, and the state hashes say whether this build plays them the same.
    ReplayOutcome back;
    {
        Runtime runtime(replayRuntimeOptions(*file, true));
        back = playReplay(runtime, *file);
    }
    EXPECT_FALSE(back.divergedAt) << "frame " << back.divergedAt.value_or(-1) << ": "
                                  << back.divergence << " (see tests/replays/README.md)";
    EXPECT_EQ(back.frames, file->frames);
    EXPECT_EQ(describeResult(back.result), file->outcome.value("line", ""));
}

INSTANTIATE_TEST_SUITE_P(Kept, ReplayFixture, ::testing::ValuesIn(fixtureNames()),
                         [](const auto& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace ts
