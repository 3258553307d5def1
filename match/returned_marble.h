#pragma once
// A marble body that a foul has just put back on the board (implemented by the marble body in
// pieces/): while it is new, it moves on to a free rack place when it lands on another piece.

namespace ts {

class ReturnedMarble {
  public:
    /// Called on the fresh marble's body as it is placed, before its first step.
    virtual void markReturned() = 0;

  protected:
    ~ReturnedMarble() = default;
};

}  // namespace ts
