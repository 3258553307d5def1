#pragma once
// The match screen's interface on a 1080 x 1920 canvas: both sides' panels (picture, name,
// count, timer ring), placement sliders, trays, the turn banner (tag "PlayerTurn"), the top bar
// with the back and share controls, and the victory, exit, foul and ad-loading panels.

#include <array>

#include "match/match_view.h"
#include "platform/object.h"

namespace ts {

class Slider;
class UiImage;
class Button;
class Text;

/// One side's controls.
struct SideUi {
    GameObject* panel = nullptr;  ///< child 0 picture (child 0 name), child 1 count (child 0 label)
    Slider* slider = nullptr;     ///< child 0 of child 1 is the striker picture
    UiImage* timerImage = nullptr;  ///< radial ring around the picture
    GameObject* tray =
        nullptr;  ///< the tray: a UI object tagged "Transform1" / "Transform2" with a CollectedTray
    /// The parts the match rules drive: name, picture, count and the slider's striker picture.
    SideView parts;
};

struct MatchUi {
    GameObject* canvas = nullptr;
    SideUi side1, side2;
    GameObject* banner = nullptr;
    Animator* bannerAnimator = nullptr;
    Text* bannerText = nullptr;
    Button* backButton = nullptr;
    Button* shareButton = nullptr;
    GameObject* victoryPanel = nullptr;  ///< children 0..6 as the match end addresses them
    VictoryView victory;
    /// The final score's label on the winner's and on the loser's card.
    std::array<Text*, 2> finalScores{};
    Button* victoryShareButton = nullptr;
    GameObject* exitPanel = nullptr;
    Button* exitYes = nullptr;
    Button* exitNo = nullptr;
    GameObject* foul = nullptr;
    GameObject* adsLoadingPanel = nullptr;
};

struct MatchUiDef {
    /// Picture paths shown until the match controller fills in the stored choices.
    const char* player1Picture = "Pictures/Character0";
    const char* player2Picture = "Pictures/CharacterB0";
    const char* player1Name = "Player 1";
    const char* player2Name = "Player 2";
    const char* player1Striker = "Pictures/Striker0";
    const char* player2Striker = "Pictures/Striker0";
    const char* title = "2 PLAYERS";
};

/// A place on the match canvas: its centre and size, canvas units.
struct UiSlot {
    Vec2 center, size;
};

/// Where the replay row goes on the victory panel's card.
UiSlot endCardReplaySlot();

/// Builds the canvas and the trays in the active scene. Binds nothing to the match controller;
/// the scene does that with the returned controls.
MatchUi buildMatchUi(const MatchUiDef& def);

}  // namespace ts
