#pragma once
// What a match screen shows while its match is watched again: a REPLAY badge over the title, and
// along the bottom edge, under player 1's panel, the bar with the progress, 1x, 2x and 4x (the
// chosen one lit), END and HOME. While it plays, nothing on screen speaks to a live player: the
// newcomer's drag hint stays away, "Your Turn" names the side, the sliders are dimmed, and a
// note says when the replay stops where it parts from its match or waits under an ad that the
// match showed (the viewer is shown no ad of its own).

#include <array>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class GameObject;
class RectTransform;
class Text;
class UiImage;
struct MatchUi;

class ReplayBarView : public Behaviour {
  public:
    /// A button of the bar that lights up while chosen.
    struct Choice {
        Ref<UiImage> face;
        Ref<Text> caption;
        Color idle;
    };
    /// The viewer's own controls: the bar, its progress, 1x, 2x, 4x and END, the badge.
    Ref<GameObject> bar;
    Ref<UiImage> progress;
    std::array<Choice, 4> choices;
    Ref<GameObject> badge;
    Ref<Text> badgeText;
    /// What the viewer is told: the replay stops early (it parted from its match), or the match
    /// showed an ad here.
    Ref<GameObject> noteCard;
    Ref<Text> noteText;
    /// What of the match screen speaks to a live player.
    Ref<GameObject> shotHint;
    std::array<Ref<RectTransform>, 2> sliders;

    void update() override;

  private:
    void showMatchScreenAsReplay(bool watching);
    void lightChoice();
    bool shownAsReplay_ = false;
};

/// Builds the bar and the badge as the last children of the match's canvas (no child the match
/// addresses by index moves), hidden until a replay plays.
void addReplayBar(const MatchUi& ui);

}  // namespace ts
