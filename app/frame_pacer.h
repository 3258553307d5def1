#pragma once
// Shows frames of a fixed step at the speed of the wall clock: after each frame it sleeps until
// the wall clock has caught up with the time the frames stand for. A frame that ends a little
// late is made up by the next ones; one far behind starts the cadence again instead of being
// followed by a burst of unpaced frames. A window's own loop (DisplayLoop) runs on the same
// clock.

namespace ts {

class Engine;

class FramePacer {
  public:
    /// The wall clock, in seconds from any origin.
    class Clock {
      public:
        virtual ~Clock() = default;
        virtual double now() = 0;
        virtual void sleepUntil(double when) = 0;
    };
    /// The steady clock of the machine.
    static Clock& wallClock();

    /// Lateness made up by shorter sleeps; beyond it the cadence starts again.
    static constexpr double kMakeUpSeconds = 0.1;

    explicit FramePacer(Clock& clock = wallClock()) : clock_(clock) {}

    /// A frame standing for `seconds` has been shown: waits until it is due.
    void frameDone(double seconds);

  private:
    Clock& clock_;
    double due_ = 0;
    bool started_ = false;
};

/// A window's loop: every display frame hands the real time since the last one to the engine,
/// which runs the whole game steps it covers and draws once. A display frame with no step due
/// sleeps until one is instead of spinning (nothing would change on screen).
class DisplayLoop {
  public:
    explicit DisplayLoop(Engine& engine, FramePacer::Clock& clock = FramePacer::wallClock())
        : engine_(engine), clock_(clock) {}

    /// One display frame; `speed` game steps play per step of real time (a replay at 2x).
    /// Returns the game steps run.
    int frame(double speed = 1);

  private:
    Engine& engine_;
    FramePacer::Clock& clock_;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace ts
