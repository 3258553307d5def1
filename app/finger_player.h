#pragma once
// Plays one human side of a match as a finger would: at its turn it plans a shot with the
// computer's planner, moves the placement slider, presses the striker, pulls and lets go,
// all through the input layer, so the game's own aiming and release code takes the shot.

namespace ts {

class InputSystem;

class FingerPlayer {
public:
    /// `side` 1 or 2; its marbles are "Type1" or "Type2".
    FingerPlayer(InputSystem& input, int side);

    /// Called before every frame: takes the next step of the shot when it is this side's turn.
    void beforeFrame();
    int shotsTaken() const { return shots_; }

private:
    enum class Step { Waiting, Settling, Slid, Pressed, Pulled, Released };
    InputSystem& input_;
    int side_;
    Step step_ = Step::Waiting;
    int frames_ = 0;
    int shots_ = 0;
    float pressX_ = 0, pressY_ = 0, pullX_ = 0, pullY_ = 0;
};

}  // namespace ts
