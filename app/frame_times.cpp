#include "app/frame_times.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace ts {
namespace {

/// The longest frame a run that must not wait on the network may have.
constexpr float kFrameBudgetMs = 4.0f;
/// Frames over the budget listed one by one, to find what they ran into.
constexpr std::size_t kLateFramesKept = 20;

}  // namespace

FrameTimes::FrameTimes(std::string path)
    : path_(std::move(path)), made_(std::chrono::steady_clock::now()) {
    // A long match at a thousand frames a second: reserve once rather than grow in the loop.
    if (enabled()) millis_.reserve(1 << 20);
}

FrameTimes FrameTimes::fromEnvironment() {
    const char* path = std::getenv("TS_FRAME_TIMES");
    return FrameTimes(path ? path : "");
}

FrameTimes::~FrameTimes() {
    if (!enabled()) return;
    std::FILE* file = std::fopen(path_.c_str(), "w");
    if (!file) {
        Log::warning("frame times: cannot write " + path_);
        return;
    }
    std::fprintf(file, "%s\n", summary().c_str());
    for (const Late& late : late_)
        std::fprintf(file, "over frame %zu ending %.3f s in: %.3f ms\n", late.index,
                     late.endSeconds, double(late.millis));
    std::fclose(file);
}

void FrameTimes::add(std::chrono::steady_clock::duration frame) {
    const float millis = std::chrono::duration<float, std::milli>(frame).count();
    if (millis > kFrameBudgetMs && late_.size() < kLateFramesKept) {
        const double end =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count();
        late_.push_back({millis_.size(), end, millis});
    }
    millis_.push_back(millis);
}

std::string FrameTimes::summary() const {
    const auto longestAt = std::max_element(millis_.begin(), millis_.end()) - millis_.begin();
    std::vector<float> sorted = millis_;
    std::sort(sorted.begin(), sorted.end());
    const float longest = sorted.empty() ? 0.0f : sorted.back();
    const float p99 = sorted.empty() ? 0.0f : sorted[(sorted.size() - 1) * 99 / 100];
    const auto over = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kFrameBudgetMs);
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %zu longest_ms %.3f p99_ms %.3f over_4ms %td longest_at %td",
                  sorted.size(), double(longest), double(p99), over, longestAt);
    return line;
}

}  // namespace ts
