/*
 * Keeps each screen report in memory and, when a directory is set, also appends it to a file as
 * one line of JSON. The in-memory list only grows, so an index into it stays valid for later
 * screenReportsSince() calls.
 */
#include "platform/analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/analytics_service.h"
#include "platform/log.h"

namespace ts {
namespace {

struct AnalyticsState {
    std::string directory;
    std::vector<ScreenReport> reports;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

void appendLine(const std::string& directory, const ScreenReport& report) {
    // Not checked here: if the folder cannot be made, opening the file fails and the warning below
    // reports it.
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path file = std::filesystem::path(directory) / "analytics.jsonl";
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const nlohmann::json line = {{"event", "screen_view"},
                                 {"screen", report.screenName},
                                 {"class", report.screenClass},
                                 {"time", std::chrono::duration<double>(now).count()}};
    // Append mode keeps the lines of earlier runs.
    std::ofstream out(file, std::ios::app);
    out << line.dump() << '\n';
    if (!out) Log::warning("analytics: could not write " + file.string());
}

}  // namespace

void Analytics::logCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    AnalyticsState& s = state();
    s.reports.push_back({std::string(screenName), std::string(screenClass)});
    if (!s.directory.empty()) appendLine(s.directory, s.reports.back());
}

void setAnalyticsDirectory(std::string directory) {
    state().directory = std::move(directory);
}

std::vector<ScreenReport> screenReportsSince(std::size_t first) {
    const auto& reports = state().reports;
    // Keeps the iterator below within the list. With 3 reports, first = 1 returns the last two and
    // first = 3 returns none.
    if (first >= reports.size()) return {};
    return {reports.begin() + std::ptrdiff_t(first), reports.end()};
}

}  // namespace ts
