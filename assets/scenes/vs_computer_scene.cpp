/*
 * Describes a match whose second side is the computer, with a fixed picture and name, and passes
 * it to the shared match builder. Registration sets up the marble templates before the scene.
 */
#include "assets/scenes/vs_computer_scene.h"

#include "assets/scenes/marble_builder.h"
#include "assets/scenes/match_scene_builder.h"
#include "platform/scene.h"

namespace ts {

void buildVsComputerScene() {
    MatchSceneSpec spec;
    spec.side2 = SecondSide::Computer;
    // The computer's panel keeps these for the whole match.
    spec.player2Picture = "Pictures/Computer";
    spec.player2Name = "Computer";
    spec.title = "VS COMPUTER";
    buildMatchScene(spec);
}

void registerVsComputerScene(int buildIndex) {
    registerMarbleTemplates();
    SceneManager::registerScene("VsComputer", buildIndex, buildVsComputerScene);
}

}  // namespace ts
