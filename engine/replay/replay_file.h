#pragma once
// A recorded match: how its clock stood when it began, the seed, the game's own settings (opaque
// here), every input event, slider move and outside change with the frame that consumed it, the
// ad network's
// notices with theirs, the frame steps that were not the fixed step, and state hashes to find
// where a playback parts from the recording.
//
// On disk: one JSON header line, compact lines after it, and a checksum line last, so a cut or
// edited file is told apart from a good one before anything of it is played.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/input_event.h"
#include "platform/ads.h"

namespace ts {

/// A slider set from code as a finger would (the autoplayer's and the driver's way).
struct SliderMove {
    std::string path;
    float value = 0;
};

/// Everything of the engine's clock that the next frame builds on.
struct ReplayClock {
    double time = 0, unscaledTime = 0, realtime = 0, accumulator = 0;
    float timeScale = 1;
    long long frameCount = 0;
};

/// A change made from outside the game between two frames (a test harness setting a field or
/// running an operation), as the request that made it: a JSON object, opaque here.
struct OutsideChange {
    std::string request;
};

/// Something the game did to the match that no input here made (a move another machine sent),
/// as text the game reads back: opaque here. Run at the top of its frame, after the input
/// sample, or at the frame's end, before its state hash.
struct GameAction {
    enum class At { Top, End };
    At at = At::Top;
    std::string text;
};

struct ReplayEvent {
    int frame = 0;
    std::variant<InputEvent, SliderMove, AdNotice, OutsideChange, GameAction> what;
};

struct ReplayCheck {
    int frame = 0;
    std::uint64_t hash = 0;
};

struct ReplayFile {
    /// Version 2 added outside changes ('C' lines), version 3 game actions ('G') and held
    /// frames ('W'); older files are still read.
    static constexpr int kVersion = 3;
    static constexpr int kOldestVersion = 1;

    std::string build;
    unsigned long long seed = 1;
    double frameStep = 0.02;
    /// The first frame's step (it may have begun before the recording did).
    double firstStep = 0.02;
    ReplayClock clock;
    /// What the game needs to set up the same match (scene, stored settings...).
    nlohmann::json game = nlohmann::json::object();
    /// What the recording side saw at the end (result figures).
    nlohmann::json outcome = nlohmann::json::object();
    /// Frames recorded; the playback runs exactly as many.
    int frames = 0;
    std::vector<ReplayEvent> events;  ///< in frame order
    /// Frame steps that differ from frameStep, in whole milliseconds: (frame, ms).
    std::vector<std::pair<int, int>> steps;
    std::vector<ReplayCheck> checks;  ///< in frame order; the last one is at the final frame
    /// Runs of frames whose game time was held, in frame order: (first frame, count).
    std::vector<std::pair<int, int>> held;

    std::string encode() const;
    /// Reads a file's text; nullopt with the reason for anything cut, edited or not a replay.
    static std::optional<ReplayFile> decode(const std::string& text, std::string& refused);
};

/// Reads and decodes `path`; nullopt with the reason when it cannot be played.
std::optional<ReplayFile> readReplayFile(const std::filesystem::path& path, std::string& refused);
/// Writes `replay` into `folder` under a new name (temp file, then rename) and keeps only the
/// newest `keep` replays there; the path written, or empty with a log line when it failed.
std::filesystem::path writeReplayFile(const ReplayFile& replay, const std::filesystem::path& folder,
                                      int keep = 20);

/// FNV-1a over bytes, the file's checksum and the state hashes' mixer.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull);

}  // namespace ts
