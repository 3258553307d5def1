// The profile panel and the two character pickers on the shipped home screen.

#include <climits>
#include <string>

#include "home/profile_panel.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

// Checks that the profile panel and the two character pickers keep three things in step: the
// stored keys, the pictures and names on the panels, and the sounds played. Tests put values in
// the store, open the home screen, then press the real controls and read both sides. The helpers
// look their control up on each call, so they follow the screen that is open after a reload.
class ProfilesTest : public HomeSceneTest {
  protected:
    InputField& nameField() { return control<InputField>(home().profilePanel, "Card/NameField"); }
    Text& warning() { return control<Text>(home().profilePanel, "Card/Warning"); }
    /// Item `i` of a character list.
    PickerItem& pickerItem(const Ref<GameObject>& list, int i) {
        GameObject* item = list->child(i);
        EXPECT_TRUE(item && item->getComponent<PickerItem>()) << "no list item " << i;
        return *item->getComponent<PickerItem>();
    }
    std::string pictureAt(const Ref<GameObject>& root, const char* path) {
        return control<UiImage>(root, path).spriteName();
    }
};

TEST_F(ProfilesTest, AnEmptyNameIsRefusedAndTheWarningGoesOnceTheFieldHasTheFocus) {
    freshInstall();
    ASSERT_TRUE(shown(home().profilePanel)) << "a first run opens the profile at once";
    const std::string guest = Prefs::getString(ResourceManager::PlayerName);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(guest.rfind("Guest", 0), 0u);
    EXPECT_EQ(nameField().text(), guest);

    // Setting the text from code leaves the field without focus, so the warning raised by the save
    // stays until the tap further down.
    nameField().setText("");
    tap(home().profilePanel, "Card/Save");
    EXPECT_EQ(warning().text, "Please Enter Your Name...");
    EXPECT_TRUE(shown(home().profilePanel));
    EXPECT_EQ(Prefs::getString(ResourceManager::PlayerName), guest);

    tap(home().profilePanel, "Card/NameField");
    ASSERT_TRUE(nameField().isFocused());
    EXPECT_EQ(warning().text, "");

    // Typing goes to the focused field, which is still empty, so these 12 characters become the
    // whole name.
    inject.type("Ada Lovelace");
    engine.step();
    tap(home().profilePanel, "Card/Save");
    EXPECT_EQ(Prefs::getString(ResourceManager::PlayerName), "Ada Lovelace");
    EXPECT_FALSE(shown(home().profilePanel));
}

TEST_F(ProfilesTest, PickingCharacterThreeShowsItEverywhereAndAfterARestart) {
    // laterLaunch skips the first-run setup that would switch sounds on, so the setting is stored
    // here for the sound lists compared below.
    Prefs::setString(ResourceManager::SOUND_EFFECT, "ON");
    laterLaunch();
    tap(home().userProfileButton);
    // soundNames takes the recorded sounds away as it reads them, so each comparison covers only
    // what was played since the one before.
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"Audio/ButtonClick", "Audio/PanelSound"}));
    home().profile->open();
    EXPECT_EQ(soundNames(), std::vector<std::string>{"Audio/ButtonClick"}) << "already open";
    tap(home().profilePanel, "Card/Character/ChooseCharacter");
    ASSERT_TRUE(shown(home().characterPanel));
    // Items count from 0, so item 3 is the fourth in the list and matches Pictures/Character3.
    tap(pickerItem(home().pickers->player1List, 3).button);

    EXPECT_EQ(Prefs::getInt(ResourceManager::CurrentSelectedPlayer), 3);
    EXPECT_FALSE(shown(home().characterPanel));
    EXPECT_EQ(pictureAt(home().profilePanel, "Card/Character/Avatar"), "Pictures/Character3");
    EXPECT_EQ(pictureAt(home().playWithCompPanel, "Card/Picture"), "Pictures/Character3");
    EXPECT_EQ(pictureAt(home().playWithPlayerPanel, "Player1/Picture"), "Pictures/Character3");

    // Reopening builds the screen again from the store, so the pictures below must come from the
    // saved number and not from objects left by the pick.
    openHome();
    EXPECT_EQ(pictureAt(home().profilePanel, "Card/Character/Avatar"), "Pictures/Character3");
    EXPECT_EQ(pictureAt(home().playWithCompPanel, "Card/Picture"), "Pictures/Character3");

    // The controller's close leaves without a sound and without a choice; the picker's one
    // close control, bound to it too, clicks once.
    home().characterPanel->setActive(true);
    // The result is dropped on purpose: the call empties the record, so that sounds from the
    // earlier steps do not count against the silent close.
    soundNames();
    home().pickers->closePlayer1Picker();
    EXPECT_FALSE(shown(home().characterPanel));
    EXPECT_EQ(soundNames(), std::vector<std::string>{});
    home().characterPanel->setActive(true);
    tap(home().characterPanel, "Card/Close");
    EXPECT_FALSE(shown(home().characterPanel));
    EXPECT_EQ(soundNames(), std::vector<std::string>{"Audio/ButtonClick"});
    EXPECT_EQ(home().characterPanel->childCount(), 3) << "no second way out beside the close";
    EXPECT_EQ(Prefs::getInt(ResourceManager::CurrentSelectedPlayer), 3);
}

TEST_F(ProfilesTest, PickingForPlayerTwoChangesOnlyPlayerTwosPicture) {
    laterLaunch();
    // The picker is shown directly, without its panel, because only the effect of the choice
    // matters here.
    home().characterPanelforP2->setActive(true);
    tap(pickerItem(home().pickers->player2List, 4).button);
    EXPECT_EQ(Prefs::getInt(ResourceManager::CurrentSelectedPlayer2), 4);
    // Player two has a picture set of its own, so item 4 gives CharacterB4 while player one stays
    // on Character0.
    EXPECT_EQ(pictureAt(home().playWithPlayerPanel, "Player2/Picture"), "Pictures/CharacterB4");
    EXPECT_EQ(pictureAt(home().playWithPlayerPanel, "Player1/Picture"), "Pictures/Character0");
    EXPECT_FALSE(shown(home().characterPanelforP2));
}

TEST_F(ProfilesTest, ADamagedStoreStillShowsAUsableProfile) {
    struct Case {
        const char* name;
        int player;
        std::string storedName;
        const char* picture;
        std::string shownName;
    };
    // Characters 0 to 9 exist, so 9 is kept while 10, -1 and INT_MIN fall back to 0. The name with
    // control characters is split into pieces because "\x01d" would be read as the single escape
    // 0x1d, swallowing the letter.
    const Case cases[] = {
        {"negative character", -1, "Ada", "Pictures/Character0", "Ada"},
        {"character past the list", 10, "Ada", "Pictures/Character0", "Ada"},
        {"smallest integer", INT_MIN, "Ada", "Pictures/Character0", "Ada"},
        {"last character", 9, "Ada", "Pictures/Character9", "Ada"},
        {"a very long name", 2, std::string(10000, 'x'), "Pictures/Character2",
         std::string(16, 'x')},
        {"control characters", 2,
         "A\x01"
         "d\na\x7f",
         "Pictures/Character2", "Ada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is not replaced between cases, and the previous one ended by picking character
        // 1, so both keys are written again before the screen opens.
        Prefs::setInt(ResourceManager::CurrentSelectedPlayer, c.player);
        Prefs::setString(ResourceManager::PlayerName, c.storedName);
        laterLaunch();
        EXPECT_EQ(pictureAt(home().profilePanel, "Card/Character/Avatar"), c.picture);
        // The stored name is cleaned for display: 10,000 letters are cut to 16, and control
        // characters drop out, leaving "Ada".
        EXPECT_EQ(nameField().text(), c.shownName);
        EXPECT_EQ(control<Text>(home().profilePanel, "Card/NameField/Text").text, c.shownName);
        tap(home().userProfileButton);
        tap(home().profilePanel, "Card/Character/ChooseCharacter");
        tap(pickerItem(home().pickers->player1List, 1).button);
        // A damaged start must not block later choices: picking item 1 replaces the bad number in
        // the store.
        EXPECT_EQ(Prefs::getInt(ResourceManager::CurrentSelectedPlayer), 1);
    }
}

}  // namespace
}  // namespace ts::test
