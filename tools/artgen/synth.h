#pragma once
// Small synthesis building blocks for the sound clips.

#include <vector>

namespace ts::artgen {

/// A mono buffer of `seconds` of silence at the clip sample rate.
std::vector<float> silence(float seconds);
/// Scales so the peak sits at `peakDb` dBFS (e.g. -1).
void normalise(std::vector<float>& s, float peakDb);
/// Linear fade-in and fade-out so the clip neither starts nor ends with a click.
void fadeEdges(std::vector<float>& s, float fadeInSeconds, float fadeOutSeconds);

/// Two-pole resonant band-pass (state variable filter), retunable per sample.
class BandPass {
  public:
    /// Filters one sample with centre frequency `hz` and quality q.
    float process(float in, float hz, float q);

  private:
    float low_ = 0, band_ = 0;
};

/// One-pole low-pass.
class LowPass {
  public:
    float process(float in, float hz);

  private:
    float state_ = 0;
};

}  // namespace ts::artgen
