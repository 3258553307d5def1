#include "home/home_script.h"
#include "home/home_ui.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using home_ui::componentAt;

// settingSprites order.
constexpr int kSoundOn = 0, kSoundOff = 1, kVibrateOn = 2, kVibrateOff = 3;

struct Switch {
    std::string_view key;
    int pictureChild;  ///< the toggle picture is SettingPanel 0 -> pictureChild
    int onSprite, offSprite;
};
constexpr Switch kSound{ResourceManager::SOUND_EFFECT, 0, kSoundOn, kSoundOff};
constexpr Switch kVibrate{ResourceManager::VIBRATE, 1, kVibrateOn, kVibrateOff};

}  // namespace

void HomeScript::onSettingButtonClicked() {
    home_ui::playSound("ButtonClick");
    if (home_ui::shown(SettingPanel)) return;
    home_ui::show(SettingPanel, true);
    home_ui::playSound("PanelSound");
}

void HomeScript::OnAllSettingButtonClick(Button& button) {
    // The click comes first, so switching sound on is silent and switching it off clicks.
    home_ui::playSound("ButtonClick");
    const std::string& name = button.gameObject().name();
    const Switch* which = name == "Sound" ? &kSound : name == "Vibrate" ? &kVibrate : nullptr;
    if (!which) {
        Log::info("Invalid Button");
        return;
    }
    const std::string value = Prefs::getString(which->key);
    if (value != "ON" && value != "OFF") return;
    const bool on = value == "OFF";
    Prefs::setString(which->key, on ? "ON" : "OFF");
    if (auto* picture = componentAt<UiImage>(SettingPanel, {0, which->pictureChild}))
        picture->sprite = settingSprites[std::size_t(on ? which->onSprite : which->offSprite)];
    if (on && which == &kVibrate) Device::vibrate();
}

void HomeScript::showSettingPictures() {
    for (const Switch* which : {&kSound, &kVibrate}) {
        const std::string value = Prefs::getString(which->key);
        if (value != "ON" && value != "OFF") continue;
        if (auto* picture = componentAt<UiImage>(SettingPanel, {0, which->pictureChild}))
            picture->sprite =
                settingSprites[std::size_t(value == "ON" ? which->onSprite : which->offSprite)];
    }
}

}  // namespace ts
