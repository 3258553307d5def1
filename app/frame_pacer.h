#pragma once
// Shows frames of a fixed step at the speed of the wall clock: after each frame it sleeps until
// the wall clock has caught up with the time the frames stand for. A frame that ends a little
// late is made up by the next ones; one far behind starts the cadence again instead of being
// followed by a burst of unpaced frames.

namespace ts {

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

}  // namespace ts
