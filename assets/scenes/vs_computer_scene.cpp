/*
 * Describes a match whose second side is the computer and passes that to the shared match builder.
 * Registration only hands over the build function, so the objects are made when the scene loads.
 */
#include "assets/scenes/vs_computer_scene.h"

#include "assets/scenes/marble_builder.h"
#include "assets/scenes/match_scene_builder.h"
#include "base/scene_names.h"
#include "platform/scene.h"

namespace ts {

void buildVsComputerScene() {
    MatchSceneDef def;
    def.side2 = SecondSide::Computer;
    // The computer's panel keeps these for the whole match.
    def.player2Picture = "Pictures/Computer";
    def.player2Name = "Computer";
    def.title = "VS COMPUTER";
    buildMatchScene(def);
}

void registerVsComputerScene(int buildIndex) {
    registerMarbleTemplates();
    SceneManager::registerScene(std::string(scenes::vsComputer), buildIndex, buildVsComputerScene);
}

}  // namespace ts
