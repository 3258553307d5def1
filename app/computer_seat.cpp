/*
 * Adds a RobotPlayer to player 1's holder, switches off the touch controls found there, and then,
 * called before each frame, clears the robot's isstop whenever a turn of player 1 begins.
 */
#include "app/computer_seat.h"

#include "base/tags.h"
#include "match/game_manager.h"
#include "opponent/robot_player.h"
#include "pieces/mouse_follow.h"
#include "pieces/striker_area.h"

namespace ts {

std::unique_ptr<ComputerSeat> ComputerSeat::forPlayer1(std::string& refused) {
    gameManager* gm = gameManager::instance.get();
    GameObject* holder = gm ? gm->striker1.get() : nullptr;
    if (!holder) {
        refused = "no match with a player 1 holder is running";
        return nullptr;
    }
    if (holder->getComponent<RobotPlayer>()) {
        refused = "player 1 already has a computer opponent";
        return nullptr;
    }
    RobotPlayer& robot = holder->addComponent<RobotPlayer>();
    robot.targetTag = std::string(tags::marbleSet1);
    if (auto* touch = holder->getComponent<strikerArea>()) touch->setEnabled(false);
    // A person's point A follows the pointer; the computer places it where its rays found a shot.
    if (auto* follower = holder->getComponentInChildren<mouseFollow>(true))
        follower->setEnabled(false);
    return std::unique_ptr<ComputerSeat>(new ComputerSeat(robot));
}

void ComputerSeat::beforeFrame() {
    gameManager* gm = gameManager::instance.get();
    RobotPlayer* robot = robot_.get();
    if (!gm || !robot) return;
    bool placing = gm->placing && gm->player && gm->inPlay;
    // Acts on the change, not the state: if placing holds from frame 10 to 50, isstop is cleared
    // at 10 only. Clearing it each frame would undo any stop set during the turn.
    if (placing && !wasPlacing_) robot->isstop = false;
    wasPlacing_ = placing;
}

}  // namespace ts
