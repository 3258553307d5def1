#pragma once
// The home screen's striker shop and the not-enough-coins panel, with the shop's item template.

namespace ts {

class GameObject;
class HomeScript;

/// Builds the shop and the not-enough-coins panel (both hidden) under `canvas` and hands them,
/// the shop's container, template, item count and skin pictures to `home`.
void buildShopPanels(GameObject& canvas, HomeScript& home);

}  // namespace ts
