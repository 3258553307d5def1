#pragma once
// The match screen's replay controls: on the victory panel, watch the match again or share its
// replay file; while a replay plays, the viewer's bar (replay_bar.h).

#include "platform/behaviour.h"

namespace ts {

class GameObject;
struct MatchUi;

/// Shows the replay row with the victory panel, while no replay plays.
class ReplayRowView : public Behaviour {
  public:
    Ref<GameObject> victoryPanel;
    Ref<GameObject> replayRow;

    void update() override;
};

/// Adds the replay row over the victory panel and the viewer's bar (replay_bar.h), as the last
/// children of the canvas: no child the match addresses by index moves, and the panel keeps the
/// children it has.
void addReplayControls(const MatchUi& ui);

}  // namespace ts
