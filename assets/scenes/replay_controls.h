#pragma once
// The match screen's replay controls: on the victory panel, watch the match again or share its
// replay file; over the match, while a replay plays, the bar that shows how far it has come,
// sets 1x, 2x or 4x, and leaves it (to the home screen, or on to its end).

#include "platform/behaviour.h"

namespace ts {

class GameObject;
class UiImage;

/// Shows the bar's panel only while a replay plays, and its progress.
class ReplayBarView : public Behaviour {
  public:
    Ref<GameObject> panel;
    Ref<UiImage> progress;

    void update() override;
};

/// Adds the victory panel's replay row as its last child and the replay bar as the last child
/// of the panel's parent (the canvas), so no child the match addresses by index moves.
void addReplayControls(GameObject& victoryPanel);

}  // namespace ts
