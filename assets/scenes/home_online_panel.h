#pragma once
// The home screen's PLAY ONLINE control and the panel it opens, built after every other part of
// the screen so that no child the screen's controllers address moves.

namespace ts {

class GameObject;
class HomeScript;

/// Adds PLAY ONLINE to the screen's background (drawn under everything else on it), the online
/// panel at the end of `canvas`, and its controller to `controller`.
void buildOnlinePanel(GameObject& canvas, GameObject& controller, HomeScript& home);

}  // namespace ts
