#pragma once
// Wires the ways out of a match to the match controller: the victory panel's collect, continue
// and triple-reward buttons, the exit panel's yes and no, the back control and the back key.

#include <array>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace ts {

class Button;
class Text;
class gameManager;

/// The match-end controls whose places in the scene are the scene's own choice.
struct MatchEndControls {
    Button* back = nullptr;     ///< the match screen's back control
    Button* exitYes = nullptr;  ///< the exit panel's yes
    Button* exitNo = nullptr;   ///< the exit panel's no
    /// Labels that show the final score on the victory panel (either may be missing).
    std::array<Text*, 2> finalScores{};
};

/// Binds the victory panel's buttons, from the controller's view of it (collect: the first
/// button inside the prize display; the triple-reward button; continue: the first button inside
/// the end controls), and `controls` to the controller's operations. A press of the back key
/// then presses the back control while the exit panel is closed. Call once per scene build,
/// after the controller's panels and view are set. The final-score labels follow the counts
/// while the victory panel shows.
void bindMatchEndControls(gameManager& match, const MatchEndControls& controls);

/// Writes the final score, the winner's count first ("9 - 4"), into its labels whenever the
/// object it sits on (the victory panel) is shown.
class FinalScoreView : public Behaviour {
  public:
    Ref<gameManager> match;
    std::array<Ref<Text>, 2> labels;

    void onEnable() override { refresh(); }
    void update() override { refresh(); }
    void inspect(Inspector& in) override;

  private:
    void refresh();
};

/// Presses `button` when the back key goes down, unless `unlessShowing` is up.
class BackKeyPress : public Behaviour {
  public:
    Ref<Button> button;
    Ref<GameObject> unlessShowing;

    void update() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
