// The frame-time log the network figures read: its summary, its file, and what one span counts.

#include "app/frame_times.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/cli_run.h"

namespace ts {
namespace {

using namespace std::chrono_literals;

TEST(FrameTimes, TheSummaryNamesTheLongestFrameAndThoseOverTheBudget) {
    test::ScratchFolder folder("frame_times_summary");
    FrameTimes times((folder.path / "a.txt").string());
    // 198 short frames and two long ones, added out of order: the long ones are the longest
    // and the only ones over 4 ms, and too few to move the 99th percentile.
    for (int i = 0; i < 100; ++i) times.add(1ms);
    times.add(6500us);
    for (int i = 0; i < 98; ++i) times.add(1ms);
    times.add(4100us);
    EXPECT_EQ(times.summary(),
              "frames 200 longest_ms 6.500 p99_ms 1.000 over_4ms 2 longest_at 100");

    FrameTimes atBudget((folder.path / "b.txt").string());
    atBudget.add(4ms);
    EXPECT_EQ(atBudget.summary(), "frames 1 longest_ms 4.000 p99_ms 4.000 over_4ms 0 longest_at 0")
        << "a frame of exactly the budget is within it";
}

TEST(FrameTimes, ASpanCountsItsWholeScopeAndTheFileComesAtTheEnd) {
    test::ScratchFolder folder("frame_times");
    const auto file = folder.path / "frames.txt";
    {
        FrameTimes times(file.string());
        {
            FrameSpan frame(times);
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_FALSE(std::filesystem::exists(file)) << "written once, when the run ends";
    }
    std::ifstream in(file);
    int frames = 0;
    double longest = 0;
    std::string word;
    in >> word >> frames >> word >> longest;
    EXPECT_EQ(frames, 1);
    EXPECT_GE(longest, 5.0) << "the span covers the sleep inside it";
    std::string late;
    std::getline(in, late);
    std::getline(in, late);
    EXPECT_TRUE(late.starts_with("over frame 0 ending "))
        << "the frame over 4 ms is listed: " << late;
}

TEST(FrameTimes, WithoutAPathNothingIsRecordedOrWritten) {
    FrameTimes times("");
    { FrameSpan frame(times); }
    EXPECT_FALSE(times.enabled());
    EXPECT_EQ(times.summary(), "frames 0 longest_ms 0.000 p99_ms 0.000 over_4ms 0 longest_at 0");
}

}  // namespace
}  // namespace ts
