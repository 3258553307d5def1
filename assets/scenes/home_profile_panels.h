#pragma once
// The home screen's profile panel and the two character pickers, with their list templates.

namespace ts {

class GameObject;
class HomeScript;

/// Builds the profile panel and the pickers for players 1 and 2 (all hidden) under `canvas` and
/// hands them, the list containers, templates, counts and picture lists to `home`.
void buildProfilePanels(GameObject& canvas, HomeScript& home);

}  // namespace ts
