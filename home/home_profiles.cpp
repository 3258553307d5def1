/*
 * Lets players choose their pictures and the first player's name. buildCharacterLists clones a
 * list item for each picture, and a press on a copy passes its index to onUsePlayerBtnClk or
 * onUsePlayer2BtnClk, which store the choice, change the pictures on show and close the list. The
 * name is filled in from Prefs, checked on saving and written back. Stored choices are positions
 * in the picture lists, so reordering a list changes what a saved choice shows.
 */
#include <algorithm>

#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using namespace home_screen;

constexpr const char* kEmptyNameWarning = "Please Enter Your Name...";

/// A damaged store can hold control characters in a name; they would draw as boxes.
std::string printable(std::string text) {
    // The cast matters for UTF-8 names: where char is signed, the bytes of accented letters are
    // negative and would otherwise count as below 0x20 and be erased.
    std::erase_if(text, [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    return text;
}

void setPicture(UiImage* image, const std::shared_ptr<Sprite>& picture) {
    // A null picture leaves the one already on show in place.
    if (image && picture) image->sprite = picture;
}

}  // namespace

void HomeScript::buildPickerList(const Ref<GameObject>& container, const Ref<GameObject>& item,
                                 int count, const PictureList& pictures,
                                 const std::function<void(int)>& pick, const char* listName) {
    if (!container || !item) return;
    // The count is given separately from the list, so it is cut here to keep pictures[i] in range:
    // 12 items with 10 pictures make 10 copies.
    if (count > int(pictures.size())) {
        Log::warning(std::string(listName) +
                     ": more list items than pictures; the rest are left out");
        count = int(pictures.size());
    }
    for (int i = 0; i < count; ++i) {
        GameObject& copy = GameObject::instantiate(*item, container.get());
        auto* parts = copy.getComponent<PickerItem>();
        // The copy is in the container by now, so an item without PickerItem stays in the list
        // with neither picture nor press set up here.
        if (!parts) continue;
        setPicture(parts->picture.get(), pictures[std::size_t(i)]);
        // The index is bound to the button, so pick receives the copy's position in pictures,
        // which is also the number that gets stored.
        if (parts->button) ButtonExtension::AddEventListener(*parts->button, i, pick);
    }
}

void HomeScript::buildCharacterLists() {
    buildPickerList(
        contentSceneObj, contentChildPrefab, contentChildCount, characters,
        [this](int i) { onUsePlayerBtnClk(i); }, "characters");
    buildPickerList(
        contentSceneObj2, contentChildPrefab2, contentChildCount2, characters2,
        [this](int i) { onUsePlayer2BtnClk(i); }, "characters2");
}

void HomeScript::fillProfilePanel() {
    const int chosen = Prefs::getInt(ResourceManager::CurrentSelectedPlayer);
    const ProfileView& panel = controls.profile;
    setPicture(panel.picture.get(), MatchAssets::entry(characters, chosen, "characters"));
    if (InputField* field = panel.nameField.get()) {
        field->setText(printable(Prefs::getString(ResourceManager::PlayerName)));
        // The label takes field->text() and not the stored string, so it shows the name as the
        // field holds it, after printable has removed control characters.
        if (field->textComponent) field->textComponent->text = field->text();
    }
}

void HomeScript::clearNameWarnings() {
    auto focused = [](const Ref<InputField>& field) { return field && field->isFocused(); };
    auto clear = [](const Ref<Text>& warning) {
        if (warning) warning->text.clear();
    };
    const HomeControls& c = controls;
    if (focused(c.profile.nameField)) clear(c.profile.warning);
    if (focused(c.vsPlayer.player1.name) || focused(c.vsPlayer.player2.name))
        clear(c.vsPlayer.warning);
}

void HomeScript::onClickOfuserProfileButton() {
    playSound("ButtonClick");
    // A press while the panel is open gives the click alone, without the panel sound.
    if (shown(profilePanel)) return;
    show(profilePanel, true);
    playSound("PanelSound");
}

void HomeScript::OnSavePlayerName() {
    playSound("ButtonClick");
    InputField* field = controls.profile.nameField.get();
    if (!field) return;
    // On an empty name nothing is stored and the panel stays open, so the player can correct it.
    if (field->text().empty()) {
        if (const Ref<Text>& warning = controls.profile.warning) warning->text = kEmptyNameWarning;
        return;
    }
    Prefs::setString(ResourceManager::PlayerName, field->text());
    if (homeName) homeName->text = field->text();
    show(profilePanel, false);
}

// Player one's picture appears in four places; changing it through here keeps them the same.
void HomeScript::showPlayer1Picture(const std::shared_ptr<Sprite>& picture) {
    setPicture(controls.profile.picture.get(), picture);
    setPicture(controls.vsComputer.picture.get(), picture);
    setPicture(controls.vsPlayer.player1.picture.get(), picture);
    setPicture(homeAvatar.get(), picture);
}

void HomeScript::onUsePlayerBtnClk(int selectedPlayer) {
    playSound("ButtonClick");
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer, selectedPlayer);
    showPlayer1Picture(MatchAssets::entry(characters, selectedPlayer, "characters"));
    show(characterPanel, false);
}

// Player two's index refers to characters2, a separate list, and has its own key in the store.
void HomeScript::onUsePlayer2BtnClk(int selectedPlayer2) {
    playSound("ButtonClick");
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer2, selectedPlayer2);
    setPicture(controls.vsPlayer.player2.picture.get(),
               MatchAssets::entry(characters2, selectedPlayer2, "characters2"));
    show(characterPanelforP2, false);
}

void HomeScript::onCloseButtonClickedOnCharacterPanel() {
    if (shown(characterPanel)) show(characterPanel, false);
}

}  // namespace ts
