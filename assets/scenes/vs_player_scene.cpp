/*
 * Builds the two-person match from the shared builder's default definition, and registers that
 * build function under the scene's name and index.
 */
#include "assets/scenes/vs_player_scene.h"

#include "assets/scenes/marble_builder.h"
#include "assets/scenes/match_scene_builder.h"
#include "base/scene_names.h"
#include "platform/scene.h"

namespace ts {

void buildVsPlayerScene() {
    buildMatchScene({});
}

void registerVsPlayerScene(int buildIndex) {
    registerMarbleTemplates();
    SceneManager::registerScene(std::string(scenes::vsPlayer), buildIndex, buildVsPlayerScene);
}

}  // namespace ts
