#pragma once
// The build's scenes, registered once per process (they outlive any one engine).

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace ts {

struct SceneEntry {
    std::string name;
    int buildIndex = -1;
    SceneBuilder build;
};

const SceneEntry* findScene(std::string_view name);
const SceneEntry* findScene(int buildIndex);
/// Every scene in the build, by build index.
std::vector<const SceneEntry*> buildScenes();
/// Takes a scene out of the build; for tests of what a refused load does.
void forgetScene(std::string_view name);

}  // namespace ts
