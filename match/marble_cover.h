#pragma once
// The pocket volume of a hole: decides what a body dropping in means for the score. A marble is
// credited to its set's owner a second later; the striker is a foul that, a second later, puts
// one of the shooter's collected marbles back on the board.

#include <memory>

#include "base/timer.h"
#include "platform/behaviour.h"

namespace ts {

class gameManager;

class MarbleCover : public Behaviour {
  public:
    /// Templates of the flying picture (a PocketedMarble and a SpriteRenderer) for a "Type1" and
    /// a "Type2" marble.
    std::shared_ptr<GameObject> t1, t2;

    void onTriggerEnter(Collider& other) override;
    void inspect(Inspector& in) override;

  private:
    /// Runs a change of the score a second later; the match knows it is still to come.
    void afterASecond(gameManager& match, Task change);
    /// Credits `body` (a marble body) to player 1 or player 2 and sends its picture to the tray.
    void credit(Ref<GameObject> body, bool toPlayer1);
    /// Returns one of the side's collected marbles to the board.
    void penalise(bool player1);
};

}  // namespace ts
