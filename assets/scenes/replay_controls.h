#pragma once
// The match screen's replay controls: on the victory panel, watch the match again or share its
// replay file; over the match, while a replay plays, the bar that shows how far it has come,
// sets 1x, 2x or 4x, and leaves it (to the home screen, or on to its end).

#include "platform/behaviour.h"

namespace ts {

class GameObject;
class UiImage;

/// Shows the bar's panel only while a replay plays, and its progress; the replay row with the
/// victory panel, while no replay plays.
class ReplayBarView : public Behaviour {
  public:
    Ref<GameObject> panel;
    Ref<UiImage> progress;
    Ref<GameObject> victoryPanel;
    Ref<GameObject> replayRow;

    void update() override;
};

/// Adds the replay row over the victory panel and the replay bar, as the last children of the
/// panel's parent (the canvas): no child the match addresses by index moves, and the panel keeps
/// the children it has.
void addReplayControls(GameObject& victoryPanel);

}  // namespace ts
