#pragma once
// Puts the computer opponent in player 1's seat, so that the computer can be measured against
// itself (first-move advantage, its strength against the planner): the same RobotPlayer that
// plays player 2 goes on player 1's holder, aimed at player 1's marbles, in place of the touch
// area, and it is woken at every turn of player 1 as the match controller wakes player 2's.

#include <memory>
#include <string>

#include "opponent/robot_player.h"
#include "platform/object.h"

namespace ts {

class ComputerSeat {
  public:
    /// Seats the computer for player 1 in the running match; nullptr with the reason when the
    /// match or its computer opponent cannot take it.
    static std::unique_ptr<ComputerSeat> forPlayer1(std::string& refused);

    /// Called before every frame: wakes the computer when player 1's turn begins.
    void beforeFrame();

  private:
    explicit ComputerSeat(RobotPlayer& robot) : robot_(&robot) {}
    Ref<RobotPlayer> robot_;
    bool wasPlacing_ = false;
};

}  // namespace ts
