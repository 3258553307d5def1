#pragma once
// Plays one human side of a match as a finger would: at its turn it plans a shot with the
// computer's planner, moves the placement slider, presses the striker, pulls and lets go,
// all through the input layer, so the game's own aiming and release code takes the shot.

#include <random>

#include "platform/math.h"

namespace ts {

class InputSystem;

class FingerPlayer {
  public:
    /// `side` 1 or 2; its marbles are "Type1" or "Type2". `seed` sets the hand's unsteadiness
    /// (how long it looks, where the pull ends within a few pixels), so two seeds differ.
    FingerPlayer(InputSystem& input, int side, unsigned long long seed = 1);

    /// Looks at the board for exactly `frames` frames each turn instead of a while of its own.
    void thinkFor(int frames) { fixedThink_ = frames; }
    /// Called before every frame: takes the next step of the shot when it is this side's turn.
    void beforeFrame();
    int shotsTaken() const { return shots_; }
    /// Releases after which the turn did not move on (the game took no shot).
    int shotsMissed() const { return misses_; }

    /// A finger cannot pull past the screen's edge: the pull from `press` toward `pull` is
    /// shortened to end inside a screen of `screen` pixels.
    static Vec2 keepOnScreen(Vec2 press, Vec2 pull, Vec2 screen);

  private:
    enum class Step { Waiting, Settling, Slid, Pressed, Pulled, Released };
    InputSystem& input_;
    int side_;
    Step step_ = Step::Waiting;
    int frames_ = 0;
    int shots_ = 0;
    int misses_ = 0;
    Vec2 press_, pull_;
    int thinkFrames_ = 0;
    int fixedThink_ = 0;
    std::mt19937_64 hand_;
};

}  // namespace ts
