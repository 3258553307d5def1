#pragma once
// The match screen's connection badge, added after every other part of the match screen.

namespace ts {

class GameObject;

/// Adds the badge under the title of `canvas`; it shows only in a match against another machine.
void buildOnlineIndicator(GameObject& canvas);

}  // namespace ts
