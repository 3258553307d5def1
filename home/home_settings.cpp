/*
 * Opens the settings panel and runs its sound and vibrate switches. The stored strings "ON" and
 * "OFF" are the only state: a click flips the string and then changes the picture to suit.
 * showSettingPictures goes the other way and sets both pictures from the store.
 */
#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using namespace home_screen;

/// One switch of the settings panel: its stored key, its picture and its two pictures in
/// settingSprites.
struct Switch {
    std::string_view key;
    Ref<UiImage> SettingsView::*picture;
    int onSprite, offSprite;
};
// The numbers are positions in settingSprites, which therefore needs at least four entries in this
// order.
constexpr Switch kSound{ResourceManager::SOUND_EFFECT, &SettingsView::soundPicture, 0, 1};
constexpr Switch kVibrate{ResourceManager::VIBRATE, &SettingsView::vibratePicture, 2, 3};

}  // namespace

void HomeScript::showSwitchPicture(const Ref<UiImage>& picture, int sprite) {
    if (picture) picture->sprite = settingSprites[std::size_t(sprite)];
}

void HomeScript::onSettingButtonClicked() {
    playSound("ButtonClick");
    // An already open panel gives the click sound but not the panel sound.
    if (shown(SettingPanel)) return;
    show(SettingPanel, true);
    playSound("PanelSound");
}

void HomeScript::OnAllSettingButtonClick(Button& button) {
    // The click comes first, so switching sound on is silent and switching it off clicks.
    playSound("ButtonClick");
    const std::string& name = button.gameObject().name();
    const Switch* which = name == "Sound" ? &kSound : name == "Vibrate" ? &kVibrate : nullptr;
    if (!which) {
        Log::info("Invalid Button");
        return;
    }
    const std::string value = Prefs::getString(which->key);
    // A key that holds neither word is left untouched, and so is its picture.
    if (value != "ON" && value != "OFF") return;
    // `on` is the new state: a stored "OFF" makes it true and "ON" is written.
    const bool on = value == "OFF";
    Prefs::setString(which->key, on ? "ON" : "OFF");
    showSwitchPicture(controls.settings.*which->picture, on ? which->onSprite : which->offSprite);
    // Vibrates only on switching on, so the player feels the setting take effect.
    if (on && which == &kVibrate) Device::vibrate();
}

void HomeScript::showSettingPictures() {
    for (const Switch* which : {&kSound, &kVibrate}) {
        const std::string value = Prefs::getString(which->key);
        const Ref<UiImage>& picture = controls.settings.*which->picture;
        if (value == "ON") showSwitchPicture(picture, which->onSprite);
        if (value == "OFF") showSwitchPicture(picture, which->offSprite);
    }
}

}  // namespace ts
