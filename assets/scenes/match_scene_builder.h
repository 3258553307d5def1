#pragma once
// The objects every match scene holds: sound player, camera, board with holes and pockets,
// the eighteen racked marbles, striker skins, both striker holders, the match screen and the
// match controller wired to them. The scenes differ only in who plays player 2's side.

#include "platform/object.h"

namespace ts {

class gameManager;

/// Who plays player 2's side.
enum class SecondSide { Person, Computer };

struct MatchSceneDef {
    SecondSide side2 = SecondSide::Person;
    /// Player 2's panel until the controller fills it in (a person's side only).
    const char* player2Picture = "Pictures/CharacterB0";
    const char* player2Name = "Player 2";
    /// The caption of the top bar.
    const char* title = "2 PLAYERS";
};

/// Builds a match scene's objects into the active scene and returns its controller.
gameManager& buildMatchScene(const MatchSceneDef& def);

}  // namespace ts
