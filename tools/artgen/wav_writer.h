#pragma once
// 16-bit mono PCM WAV at 44100 Hz.

#include <string>
#include <vector>

namespace ts::artgen {

constexpr int kSampleRate = 44100;

/// Writes samples in [-1, 1] (clamped) as a WAV; returns false if the file cannot be written.
bool writeWav(const std::vector<float>& samples, const std::string& path);

}  // namespace ts::artgen
