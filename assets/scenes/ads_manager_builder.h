#pragma once
// The ad manager's object: `AdsManager` with its idle panel as child 0 (the continue button at
// panel/0/0/0) and the app-open controller as child 1. Built by the first scene of a run; it
// keeps itself across scene loads.

namespace ts {

class GameObject;

GameObject& buildAdsManagerObject();

}  // namespace ts
