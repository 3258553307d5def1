/*
 * Lets players change the stored name and character pictures. ProfilePanel loads the stored name
 * and picture into its controls and writes the name back; CharacterPickers builds one list of
 * pressable pictures per player and stores the index picked. Both reach the screen through `home`
 * and do nothing without it. What is chosen goes to Prefs first and then straight into the
 * controls that show it, so the open screen needs no refill.
 */
#include "home/profile_panel.h"

#include <algorithm>

#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using namespace home_screen;

constexpr const char* kEmptyNameWarning = "Please Enter Your Name...";

/// A damaged store can hold control characters in a name; they would draw as boxes.
std::string printable(std::string text) {
    // The cast matters: where char is signed, the bytes of a UTF-8 letter such as "é" are
    // negative, and would be erased as if below 0x20.
    std::erase_if(text, [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    return text;
}

// A missing control or a null picture, as entry() returns for an empty list, leaves the current
// sprite in place.
void setPicture(UiImage* image, const std::shared_ptr<Sprite>& picture) {
    if (image && picture) image->sprite = picture;
}

/// Copies `item` under `list` `count` times (never more than there are pictures), giving copy i
/// picture i and a press that calls `pick(i)`.
void buildPickerList(const Ref<GameObject>& list, const Ref<GameObject>& item, int count,
                     const PictureList& pictures, const std::function<void(int)>& pick,
                     const char* listName) {
    if (!list || !item) return;
    // Keeps the index below within `pictures`: 12 items against 10 pictures build 10 copies.
    if (count > int(pictures.size())) {
        Log::warning(std::string(listName) +
                     ": more list items than pictures; the rest are left out");
        count = int(pictures.size());
    }
    for (int i = 0; i < count; ++i) {
        GameObject& copy = GameObject::instantiate(*item, list.get());
        auto* parts = copy.getComponent<PickerItem>();
        // A copy without the component stays in the list, but gets neither picture nor press.
        if (!parts) continue;
        setPicture(parts->picture.get(), pictures[std::size_t(i)]);
        // The index travels with the listener, so a press reports the same number that chose the
        // copy's picture.
        if (parts->button) ButtonExtension::AddEventListener(*parts->button, i, pick);
    }
}

}  // namespace

// ---- the profile panel ----

void ProfilePanel::open() {
    if (home) openPanel(home->profilePanel);
}

void ProfilePanel::saveName() {
    if (!home) return;
    playSound("ButtonClick");
    const ProfileView& panel = home->controls.profile;
    InputField* field = panel.nameField.get();
    if (!field) return;
    // A refusal leaves the stored name untouched and the panel open with its warning.
    if (field->text().empty()) {
        if (panel.warning) panel.warning->text = kEmptyNameWarning;
        return;
    }
    Prefs::setString(ResourceManager::PlayerName, field->text());
    // The home screen's label is set here as well, because storing the name does not change it.
    if (home->homeName) home->homeName->text = field->text();
    show(home->profilePanel, false);
}

void ProfilePanel::fill() {
    if (!home) return;
    const int chosen = Prefs::getInt(ResourceManager::CurrentSelectedPlayer);
    const ProfileView& panel = home->controls.profile;
    // The stored index may lie outside the list; entry() then shows entry 0, and the stored value
    // stays as it is.
    setPicture(panel.picture.get(), MatchAssets::entry(home->characters, chosen, "characters"));
    if (InputField* field = panel.nameField.get()) {
        field->setText(printable(Prefs::getString(ResourceManager::PlayerName)));
        // Copies from the field rather than from the store, so the label shows what the field
        // actually holds.
        if (field->textComponent) field->textComponent->text = field->text();
    }
}

void ProfilePanel::inspect(Inspector& in) {
    static const MemberTable<ProfilePanel> members{
        {"home", &ProfilePanel::home},
        {"onClickOfuserProfileButton", &ProfilePanel::open},
        {"OnSavePlayerName", &ProfilePanel::saveName},
    };
    members.list(*this, in);
}

// ---- the character pickers ----

void CharacterPickers::buildLists() {
    // Meant to run once: earlier copies are not cleared, so a second call would add another set.
    // The listeners capture `this`, so this component must live as long as the list items can be
    // pressed.
    if (!home) return;
    buildPickerList(
        player1List, player1Item, player1ItemCount, home->characters,
        [this](int i) { choosePlayer1(i); }, "characters");
    buildPickerList(
        player2List, player2Item, player2ItemCount, home->characters2,
        [this](int i) { choosePlayer2(i); }, "characters2");
}

// Uses `home` unchecked, so callers must test it first, as choosePlayer1() does.
void CharacterPickers::showPlayer1Picture(const std::shared_ptr<Sprite>& picture) {
    const HomeControls& c = home->controls;
    setPicture(c.profile.picture.get(), picture);
    setPicture(c.vsComputer.picture.get(), picture);
    setPicture(c.vsPlayer.player1.picture.get(), picture);
    setPicture(home->homeAvatar.get(), picture);
}

void CharacterPickers::choosePlayer1(int character) {
    if (!home) return;
    playSound("ButtonClick");
    // Stores the position in the list, not the picture, so reordering `characters` changes what a
    // stored choice shows.
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer, character);
    showPlayer1Picture(MatchAssets::entry(home->characters, character, "characters"));
    show(home->characterPanel, false);
}

void CharacterPickers::choosePlayer2(int character) {
    if (!home) return;
    playSound("ButtonClick");
    // Player 2 has a key and a picture list of their own, and only the VS-player panel is updated.
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer2, character);
    setPicture(home->controls.vsPlayer.player2.picture.get(),
               MatchAssets::entry(home->characters2, character, "characters2"));
    show(home->characterPanelforP2, false);
}

// Closes without storing anything, so the earlier choice stands.
void CharacterPickers::closePlayer1Picker() {
    if (home && shown(home->characterPanel)) show(home->characterPanel, false);
}

void CharacterPickers::inspect(Inspector& in) {
    // The listed names are separate from the C++ ones: "contentSceneObj" reaches player1List.
    // Renaming a member must leave its string alone, or lookups by that name would miss it.
    static const MemberTable<CharacterPickers> members{
        {"home", &CharacterPickers::home},
        {"contentSceneObj", &CharacterPickers::player1List},
        {"contentChildPrefab", &CharacterPickers::player1Item},
        {"contentChildCount", &CharacterPickers::player1ItemCount},
        {"contentSceneObj2", &CharacterPickers::player2List},
        {"contentChildPrefab2", &CharacterPickers::player2Item},
        {"contentChildCount2", &CharacterPickers::player2ItemCount},
        {"onUsePlayerBtnClk", &CharacterPickers::choosePlayer1},
        {"onUsePlayer2BtnClk", &CharacterPickers::choosePlayer2},
        {"onCloseButtonClickedOnCharacterPanel", &CharacterPickers::closePlayer1Picker},
    };
    members.list(*this, in);
}

}  // namespace ts
