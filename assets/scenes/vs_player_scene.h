#pragma once
// "VsPlayer": a match between two people on one device.

namespace ts {

/// Registers the scene "VsPlayer" at `buildIndex`, with the marble templates it uses.
void registerVsPlayerScene(int buildIndex);

/// Builds the scene's objects into the active scene (what loading "VsPlayer" runs).
void buildVsPlayerScene();

}  // namespace ts
