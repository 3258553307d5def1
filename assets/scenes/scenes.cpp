#include "assets/scenes/scenes.h"

#include "assets/scenes/engine_check_scene.h"

namespace ts {

void registerScenes() {
    registerEngineCheckScene(0);
}

}  // namespace ts
