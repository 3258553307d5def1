/*
 * Gives every scene its build index: splash 0, home 1, the two matches 2 and 3, with the check
 * scene well apart at 90.
 */
#include "assets/scenes/scenes.h"

#include "assets/scenes/engine_check_scene.h"
#include "assets/scenes/home_scene.h"
#include "assets/scenes/splash_scene.h"
#include "assets/scenes/vs_computer_scene.h"
#include "assets/scenes/vs_player_scene.h"

namespace ts {

void registerScenes() {
    registerEngineCheckScene(90);  // a development scene, never the start
    registerSplashScene(0);
    registerHomeScene(1);
    registerVsComputerScene(2);
    registerVsPlayerScene(3);
}

}  // namespace ts
