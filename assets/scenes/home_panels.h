#pragma once
// The home screen's navigation panels, each built in the child order HomeScript addresses and
// assigned to its field, hidden. The settings, match, prompt, exit and more-games panels live
// here; the profile, character and shop panels in home_profile_panels and home_shop_panels.

namespace ts {

class GameObject;
class HomeScript;

void buildVsComputerPanel(GameObject& canvas, HomeScript& home);
void buildVsPlayerPanel(GameObject& canvas, HomeScript& home);
void buildSettingPanel(GameObject& canvas, HomeScript& home);
void buildMoreGamesPanel(GameObject& canvas, HomeScript& home);
void buildRateUsPanel(GameObject& canvas, HomeScript& home);
void buildUpdatePanel(GameObject& canvas, HomeScript& home);
void buildExitPanel(GameObject& canvas, HomeScript& home);

}  // namespace ts
