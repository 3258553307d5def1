/*
 * Checks that share requests and screen reports are both remembered in memory and written to files
 * in a folder set at run time. The two differ on disk: a share overwrites one request file, while
 * reports add lines to a log. The in-memory lists belong to the process and may already hold
 * records from other tests, so each test notes the count first and then reads only what came after
 * it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/analytics_service.h"
#include "engine/net/share_service.h"
#include "platform/analytics.h"
#include "platform/share.h"

namespace ts {
namespace {

class ShareAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::remove_all(dir); }
    // Both folders are process-wide settings, so they are reset before the directory they name is
    // deleted.
    void TearDown() override {
        setShareDirectory("");
        setAnalyticsDirectory("");
        std::filesystem::remove_all(dir);
    }

    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // caller must check for.
    static nlohmann::json readJson(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ts_share_test_" + std::to_string(::getpid()));
};

TEST_F(ShareAnalyticsTest, ShareWritesTheLatestRequestAndRecordsEveryOne) {
    setShareDirectory((dir / "cache").string());
    const std::size_t first = shareCount();
    ShareSheet::share({"/tmp/cache/sharedimg.png", "Tumbleshot", "Line one \nLine \"two\""});
    ShareSheet::share({"/tmp/cache/sharedimg.png", "", "Second"});

    const nlohmann::json written = readJson(dir / "cache" / "share_request.json");
    ASSERT_FALSE(written.is_discarded());
    EXPECT_EQ(written,
              (nlohmann::json{
                  {"file", "/tmp/cache/sharedimg.png"}, {"subject", ""}, {"text", "Second"}}));

    const auto shared = sharesSince(first);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].subject, "Tumbleshot");
    EXPECT_EQ(shared[0].text, "Line one \nLine \"two\"");
    EXPECT_EQ(shared[1].text, "Second");
    // An index equal to the count is valid and gives an empty list.
    EXPECT_TRUE(sharesSince(first + 2).empty());
}

TEST_F(ShareAnalyticsTest, ScreenReportsAppendOneJsonLineEach) {
    const std::size_t first = screenReportsSince().size();
    Analytics::logCurrentScreen("Before", "Unsaved");  // no folder yet: memory only
    setAnalyticsDirectory(dir.string());
    Analytics::logCurrentScreen("HomeScreen", "HomeScript");
    Analytics::logCurrentScreen("Shop", "HomeScript");

    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    // Two lines, though memory holds three reports: "Before" was logged while no folder was set
    // and is not written out later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["screen"], "HomeScreen");
    EXPECT_EQ(lines[0]["class"], "HomeScript");
    EXPECT_EQ(lines[0]["event"], "screen_view");
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["screen"], "Shop");

    const auto reports = screenReportsSince(first);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].screenName, "Before");
    EXPECT_EQ(reports[2].screenClass, "HomeScript");
}

}  // namespace
}  // namespace ts
