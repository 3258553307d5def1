#pragma once
// "EngineCheck": a small scene that exercises the engine (objects, a routine, a deferred task)
// so the executable has something to run before the game's own scenes take its place.

namespace ts {

void registerEngineCheckScene(int buildIndex);

}  // namespace ts
