#pragma once
// "VsComputer": a match against the computer, which plays player 2's side.

namespace ts {

/// Registers the scene "VsComputer" at `buildIndex`, with the marble templates it uses.
void registerVsComputerScene(int buildIndex);

/// Builds the scene's objects into the active scene (what loading "VsComputer" runs).
void buildVsComputerScene();

}  // namespace ts
