#pragma once
// "HomeScene": the home screen with its controller, panels and sound player.

namespace ts {

void buildHomeScene();
void registerHomeScene(int buildIndex);

}  // namespace ts
