#pragma once
// Frame time. Headless runs use a fixed frame step, so a run is reproducible; there real time
// since start is the sum of the unscaled frame steps.

namespace ts {

class Time {
  public:
    /// Seconds of scaled time this frame (inside fixedUpdate: the fixed step).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// The physics step: 0.02 s of scaled time.
    static float fixedDeltaTime();
    static float timeScale();
    /// 0 freezes the game: no fixed steps, no scaled time, no pending delays advance.
    static void setTimeScale(float scale);
    /// Scaled seconds since start, as of the start of this frame.
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
};

/// The one seedable generator behind every chance in the game.
class Random {
  public:
    static void seed(unsigned long long seed);
    /// A whole number in [lo, hiExclusive); lo when the range is empty.
    static int range(int lo, int hiExclusive);
    /// A number in [lo, hi].
    static float range(float lo, float hi);
    /// A number in [0, 1].
    static float value();
};

}  // namespace ts
