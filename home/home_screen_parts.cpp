/*
 * Gives the home screen's controllers shared shortcuts for sounds, panels and the banner, skipping
 * a sound player, panel or ad manager that is absent so that callers need no tests.
 */
#include "home/home_screen_parts.h"

#include <utility>

#include "home/home_ads.h"
#include "home/sound_manager.h"

namespace ts::home_screen {

void playSound(const char* name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

bool shown(const Ref<GameObject>& panel) {
    // A missing panel reads as closed.
    return panel && panel->activeSelf();
}

void show(const Ref<GameObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

void openPanel(const Ref<GameObject>& panel) {
    playSound("ButtonClick");
    if (shown(panel)) return;
    show(panel, true);
    playSound("PanelSound");
}

void requestBanner() {
    if (HomeAds* ads = HomeAds::live()) ads->requestBanner();
}

void hideBanner() {
    if (HomeAds* ads = HomeAds::live()) ads->hideBanner();
}

}  // namespace ts::home_screen
