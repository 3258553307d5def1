#pragma once
// The splash scene (the first of the build): the loading bar over the splash picture, the
// tutorial on top of it, and the ad manager's object, which the first launch of a run keeps.

namespace ts {

void buildSplashScene();
void registerSplashScene(int buildIndex);

}  // namespace ts
