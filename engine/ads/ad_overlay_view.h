#pragma once
// Draws the simulated ad network's banner and full-screen ads over the game, as a render
// overlay added after the UI's so ads cover everything. A full-screen ad is a placeholder:
// "Advertisement", a countdown and a close control; the unit it was loaded for stays unseen.

namespace ts {

class Painter;
struct AdOverlayState;

/// Draws `state` on a screen of the painter's size.
void drawAdOverlay(Painter& painter, const AdOverlayState& state);

}  // namespace ts
