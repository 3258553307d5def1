#pragma once
// Frame time. Headless runs use a fixed frame step, so a run is reproducible; there real time
// since start is the sum of the unscaled frame steps.
//
// While a full-screen ad covers the game, game time stands still whatever the time scale:
// deltaTime is 0, no fixed step runs, scaled time, timed routines and delayed destroys wait, and
// all of it resumes where it stopped when the ad closes. The time scale keeps the game's value;
// unscaled and real time run on.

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
    /// Game time stands still this frame because a full-screen ad covers the game.
    static bool heldByAd();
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
