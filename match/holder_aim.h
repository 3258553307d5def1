#pragma once
// What the match rules ask of the components on the striker holders, which live in the folders
// above (a person's aiming in pieces/, the computer in opponent/). The holder carries one of them;
// the rules find it by these types, so a rename breaks the build rather than the game.

namespace ts {

/// A person's aiming component on a striker holder.
class ResettableAim {
  public:
    /// Back to idle, as its side's turn begins.
    virtual void resetAim() = 0;

  protected:
    ~ResettableAim() = default;
};

/// The computer's component on its striker holder.
class SweepingOpponent {
  public:
    /// Goes on sliding along the base line and probing for a shot.
    virtual void resumeSweep() = 0;

  protected:
    ~SweepingOpponent() = default;
};

}  // namespace ts
