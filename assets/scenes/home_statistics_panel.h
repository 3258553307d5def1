#pragma once
// The statistics card of the home screen, opened from the profile panel.

namespace ts {

class Button;
class GameObject;

/// Builds the statistics panel (hidden) under `canvas` and binds `opener` to open it. Children:
/// 0 card (0 -> i the row of figure i in the order of StatisticsTotals, with its caption at
/// 0 -> i -> 0 and its value at 0 -> i -> 1), 1 ribbon, 2 close.
GameObject& buildStatisticsPanel(GameObject& canvas, Button& opener);

}  // namespace ts
