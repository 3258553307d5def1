#pragma once
// How long each main-loop frame took, for runs that must never wait on the network. Off unless
// TS_FRAME_TIMES names a file; then a summary line goes there when the run ends:
//   frames N longest_ms L p99_ms P over_4ms K longest_at I
// (I counts from 0), then a line for each of the first frames over 4 ms: its place, when it
// ended (seconds since the log was made) and its length.
// A frame is one pass of a loop, its short rest included.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace ts {

class FrameTimes {
  public:
    /// Writes to `path` at the end; an empty path records nothing.
    explicit FrameTimes(std::string path);
    /// From the TS_FRAME_TIMES environment variable.
    static FrameTimes fromEnvironment();
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    bool enabled() const { return !path_.empty(); }
    void add(std::chrono::steady_clock::duration frame);
    /// The summary line as it will be written.
    std::string summary() const;

  private:
    struct Late {
        std::size_t index;
        double endSeconds;
        float millis;
    };
    std::string path_;
    std::chrono::steady_clock::time_point made_;
    std::vector<float> millis_;
    std::vector<Late> late_;
};

/// Times one frame: from its making to its end of scope.
class FrameSpan {
  public:
    explicit FrameSpan(FrameTimes& times)
        : times_(times), start_(std::chrono::steady_clock::now()) {}
    ~FrameSpan() {
        if (times_.enabled()) times_.add(std::chrono::steady_clock::now() - start_);
    }
    FrameSpan(const FrameSpan&) = delete;
    FrameSpan& operator=(const FrameSpan&) = delete;

  private:
    FrameTimes& times_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace ts
