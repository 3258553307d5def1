/*
 * Makes and shapes mono float clips in place, and filters them one sample at a time. The filters
 * carry state between calls, so each separate signal needs its own instance, fed in order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "wav_writer.h"

namespace ts::artgen {

namespace {
constexpr float kPi = 3.14159265f;
}

std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

void normalise(std::vector<float>& s, float peakDb) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // A silent or empty clip has no peak to divide by and stays as it is.
    if (peak <= 0) return;
    float k = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& v : s) v *= k;
}

void fadeEdges(std::vector<float>& s, float fadeInSeconds, float fadeOutSeconds) {
    size_t in = std::min(s.size(), static_cast<size_t>(fadeInSeconds * kSampleRate));
    size_t out = std::min(s.size(), static_cast<size_t>(fadeOutSeconds * kSampleRate));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

float BandPass::process(float in, float hz, float q) {
    // Capping hz at a fifth of the sample rate holds f to about 1.18; a larger step could make
    // this feedback filter unstable.
    float f = 2.0f * std::sin(kPi * std::min(hz, kSampleRate * 0.2f) / kSampleRate);
    float high = in - low_ - band_ / q;
    band_ += f * high;
    low_ += f * band_;
    return band_;
}

float LowPass::process(float in, float hz) {
    float a = 1.0f - std::exp(-2.0f * kPi * hz / kSampleRate);
    state_ += a * (in - state_);
    return state_;
}

}  // namespace ts::artgen
