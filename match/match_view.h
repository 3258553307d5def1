#pragma once
// The parts of a match scene that the match rules drive, handed over by the scene builder as
// typed references, so the rules never walk the scene by child index. Empty references are
// skipped: a part the scene does not have is simply not drawn.

#include "platform/object.h"

namespace ts {

class Animator;
class Button;
class Collider;
class CollectedTray;
class MeshRenderer;
class Rigidbody;
class SpriteRenderer;
class Text;
class UiImage;
class player;

/// One striker holder's body and marker.
struct StrikerView {
    Ref<player> body;
    Ref<Rigidbody> rb;
    Ref<Collider> collider;
    Ref<MeshRenderer> mesh;
    /// The placement marker sprite (the holder's child 0).
    Ref<SpriteRenderer> marker;
};

/// One side: its panel's name, picture and collected count, its tray and its striker.
struct SideView {
    Ref<Text> name;
    Ref<UiImage> picture;
    /// Counts the marbles that have landed in `tray` (all credited ones without a tray).
    Ref<Text> count;
    Ref<CollectedTray> tray;
    /// The striker skin shown on the side's slider (player 1's only).
    Ref<UiImage> sliderSkin;
    StrikerView striker;
};

/// A result card of the victory panel: the card, its picture and its name.
struct ResultCardView {
    Ref<GameObject> card;
    Ref<UiImage> picture;
    Ref<Text> name;
};

/// The victory panel's parts.
struct VictoryView {
    ResultCardView winner, loser;
    /// Prize display of a won "VsComputer" match, and its label.
    Ref<GameObject> prizeDisplay;
    Ref<Text> prizeLabel;
    Ref<Button> tripleReward;
    /// Controls shown after a "VsPlayer" match or a lost "VsComputer" match.
    Ref<GameObject> endControls;
    /// Controls shown at the end of every match.
    Ref<GameObject> commonControls;
    Ref<Text> message;
};

struct MatchView {
    SideView side1, side2;
    /// The turn banner (the object tagged "PlayerTurn") and its text.
    Ref<Animator> banner;
    Ref<Text> bannerText;
    VictoryView victory;
    /// The exit panel's answers.
    Ref<Button> exitYes, exitNo;
};

/// Where the strikers stand and what they wear while placed: scene values.
struct MatchLayout {
    /// Base lines (y) of player 1 and of player 2 or the computer.
    float player1BaseY = -0.841f;
    float player2BaseY = 0.841f;
    /// Depth of the holders.
    float holderZ = -0.844f;
    /// Metallic of the active striker's material during placement.
    float strikerMetallic = 0.51f;
    /// Where player 1's slider goes at each of its turns.
    float player1SliderStart = -0.035f;
    /// A body deeper than this (z) has fallen out of the board, past every hole's pocket.
    float fallenOutDepth = 1.5f;
};

}  // namespace ts
