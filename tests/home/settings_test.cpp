// The sound and vibration switches of the shipped home screen's settings panel.

#include <string>
#include <vector>

#include "engine/device/device_services.h"
#include "home/settings_panel.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

// Presses the settings panel's two switches by object name and checks what follows: the stored
// string, the picture drawn, and the sound or vibration produced. picture() reads what the panel
// draws, child 0 for sound and 1 for vibration, while sprite() reads the panel's own list: sound
// on and off at 0 and 1, vibration on and off at 2 and 3. Stored values are written before a
// launch or a new opening of the home screen, because that is when the pictures are taken from
// them.
class SettingsTest : public HomeSceneTest {
  protected:
    Button& switchButton(const char* name) {
        GameObject* o = GameObject::find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<Button>();
    }
    std::string picture(int child) {
        return control<UiImage>(home().SettingPanel, {0, child}).spriteName();
    }
    std::string sprite(int index) {
        return home().settings->switchPictures[std::size_t(index)]->name();
    }
    // Ends by reading soundNames(), which also empties the record, so the sounds of opening the
    // panel stay out of a test's next check.
    void openSettings() {
        tap(home().SettingButton);
        ASSERT_TRUE(shown(home().SettingPanel));
        soundNames();
    }
    /// A later launch with both switches on.
    void switchesOn() {
        Prefs::setString(ResourceManager::SOUND_EFFECT, "ON");
        Prefs::setString(ResourceManager::VIBRATE, "ON");
        laterLaunch();
    }
    void press(const char* name) {
        // ASSERT leaves only this helper when the click is refused; the calling test still runs
        // its own checks.
        ASSERT_TRUE(switchButton(name).click());
        engine.step();
    }
};

TEST_F(SettingsTest, SwitchingSoundOffClicksAndSwitchingItOnIsSilent) {
    switchesOn();
    openSettings();
    EXPECT_EQ(picture(0), sprite(0));

    press("Sound");
    EXPECT_EQ(Prefs::getString(ResourceManager::SOUND_EFFECT), "OFF");
    EXPECT_EQ(picture(0), sprite(1));
    EXPECT_EQ(soundNames(), std::vector<std::string>{"Audio/ButtonClick"});

    press("Sound");
    EXPECT_EQ(Prefs::getString(ResourceManager::SOUND_EFFECT), "ON");
    EXPECT_EQ(picture(0), sprite(0));
    EXPECT_EQ(soundNames(), std::vector<std::string>{});

    // A newly opened home screen draws from the store, so this shows that the press was saved and
    // not only drawn.
    openHome();
    EXPECT_EQ(picture(0), sprite(0));
}

TEST_F(SettingsTest, SwitchingVibrationOnVibratesOnceAndOffDoesNot) {
    switchesOn();
    openSettings();
    const int before = vibrationCount();

    press("Vibrate");
    EXPECT_EQ(Prefs::getString(ResourceManager::VIBRATE), "OFF");
    EXPECT_EQ(picture(1), sprite(3));
    EXPECT_EQ(vibrationCount(), before);

    press("Vibrate");
    EXPECT_EQ(Prefs::getString(ResourceManager::VIBRATE), "ON");
    EXPECT_EQ(picture(1), sprite(2));
    EXPECT_EQ(vibrationCount(), before + 1);

    openHome();
    EXPECT_EQ(picture(1), sprite(2));
    // Written past the switch, so only a fresh reading of the store can bring up the off picture.
    Prefs::setString(ResourceManager::VIBRATE, "OFF");
    openHome();
    EXPECT_EQ(picture(1), sprite(3));
}

TEST_F(SettingsTest, AButtonOfAnyOtherNameIsReportedAndChangesNothing) {
    switchesOn();
    // The last name differs from the real switch by case alone, so names must match exactly.
    for (const char* name : {"Music", "", "sound"}) {
        SCOPED_TRACE(name);
        GameObject& other = GameObject::create(name, &at(home().SettingPanel, "Content"));
        Button& button = other.addComponent<Button>();
        // Searching from this line on keeps an earlier pass's message from satisfying a later one.
        const std::size_t from = Log::lineCount();
        home().settings->toggle(button);
        EXPECT_TRUE(Log::contains("Invalid Button", from));
        EXPECT_EQ(Prefs::getString(ResourceManager::SOUND_EFFECT), "ON");
        EXPECT_EQ(Prefs::getString(ResourceManager::VIBRATE), "ON");
        EXPECT_EQ(picture(0), sprite(0));
        EXPECT_EQ(picture(1), sprite(2));
    }
}

TEST_F(SettingsTest, AStoredValueOtherThanOnOrOffIsLeftAsItIs) {
    // "on" and "OFF " are near misses in case and trailing space; neither may be taken for a known
    // value.
    for (const char* value : {"maybe", "", "on", "OFF "}) {
        SCOPED_TRACE(value);
        installStore(nullptr);
        Prefs::setString(ResourceManager::SOUND_EFFECT, value);
        Prefs::setString(ResourceManager::VIBRATE, value);
        laterLaunch();
        // No particular picture is required for an unknown value, only that the presses leave it
        // unchanged.
        const std::string soundPicture = picture(0), vibratePicture = picture(1);
        openSettings();
        const int before = vibrationCount();
        press("Sound");
        press("Vibrate");
        EXPECT_EQ(Prefs::getString(ResourceManager::SOUND_EFFECT), value);
        EXPECT_EQ(Prefs::getString(ResourceManager::VIBRATE), value);
        EXPECT_EQ(picture(0), soundPicture);
        EXPECT_EQ(picture(1), vibratePicture);
        EXPECT_EQ(vibrationCount(), before);
    }
}

}  // namespace
}  // namespace ts::test
