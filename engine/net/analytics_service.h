#pragma once
// The engine's side of ts::Analytics: where screen reports go, and what was reported.

#include <cstddef>
#include <string>
#include <vector>

namespace ts {

/// One current-screen report.
struct ScreenReport {
    std::string screenName;
    std::string screenClass;
};

/// The folder whose "analytics.jsonl" gets one JSON line per report
/// ({"event":"screen_view","screen":...,"class":...,"time":unix seconds}).
/// Unset or empty: reports are kept in memory only.
void setAnalyticsDirectory(std::string directory);
/// Reports since start, from index `first` on.
std::vector<ScreenReport> screenReportsSince(std::size_t first = 0);

}  // namespace ts
