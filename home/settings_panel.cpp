/*
 * Flips the sound and vibration settings and keeps their pictures in step with the store. A press
 * is matched by the name of the pressed button's object to a row that gives the store key, the
 * picture and its two sprites, so both switches share one path. The switch state is not cached
 * here: toggle reads and rewrites the stored value, and showSwitches redraws both pictures from
 * it.
 */
#include "home/settings_panel.h"

#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using namespace home_screen;

/// One switch of the settings panel: its stored key, its picture and its two pictures in
/// switchPictures.
struct Switch {
    std::string_view key;
    // A pointer to member, because the rows are compile-time constants while the picture belongs
    // to the view that `home` holds when the switch is used.
    Ref<UiImage> SettingsView::*picture;
    int onSprite, offSprite;
};
constexpr Switch kSound{ResourceManager::SOUND_EFFECT, &SettingsView::soundPicture, 0, 1};
constexpr Switch kVibrate{ResourceManager::VIBRATE, &SettingsView::vibratePicture, 2, 3};

}  // namespace

void SettingsPanel::showSwitchPicture(const Ref<UiImage>& picture, int sprite) {
    if (picture) picture->sprite = switchPictures[std::size_t(sprite)];
}

void SettingsPanel::open() {
    if (home) openPanel(home->SettingPanel);
}

void SettingsPanel::toggle(Button& button) {
    // The click comes first, so switching sound on is silent and switching it off clicks.
    playSound("ButtonClick");
    const std::string& name = button.gameObject().name();
    const Switch* which = name == "Sound" ? &kSound : name == "Vibrate" ? &kVibrate : nullptr;
    if (!which || !home) {
        Log::info("Invalid Button");
        return;
    }
    const std::string value = Prefs::getString(which->key);
    // Any stored text other than the two exact words leaves the switch as it is, in the store and
    // on screen.
    if (value != "ON" && value != "OFF") return;
    // The new state is the reverse of the stored one: vibration stored as "OFF" becomes "ON",
    // shows sprite 2 and vibrates once as a sample.
    const bool on = value == "OFF";
    Prefs::setString(which->key, on ? "ON" : "OFF");
    showSwitchPicture(home->controls.settings.*which->picture,
                      on ? which->onSprite : which->offSprite);
    if (on && which == &kVibrate) Device::vibrate();
}

void SettingsPanel::showSwitches() {
    if (!home) return;
    for (const Switch* which : {&kSound, &kVibrate}) {
        const std::string value = Prefs::getString(which->key);
        const Ref<UiImage>& picture = home->controls.settings.*which->picture;
        if (value == "ON") showSwitchPicture(picture, which->onSprite);
        if (value == "OFF") showSwitchPicture(picture, which->offSprite);
    }
}

void SettingsPanel::inspect(Inspector& in) {
    using M = MemberTable<SettingsPanel>;
    static const M members{
        {"home", &SettingsPanel::home},
        M::derived("settingSprites",
                   [](const SettingsPanel& s) { return namesOf(s.switchPictures); }),
        {"onSettingButtonClicked", &SettingsPanel::open},
    };
    members.list(*this, in);
}

}  // namespace ts
