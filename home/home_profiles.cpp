/*
 * Handles the names and pictures of the two players on the home screen: it fills the picture
 * pickers, shows the profile panel, checks and saves the typed name, and displays a picked
 * picture. Choices go to Prefs first and then to the visible controls. Controls are reached by
 * child index paths from their panel, so moving a child in the scene breaks the lookup; a missing
 * control is skipped.
 */
#include <algorithm>

#include "home/home_script.h"
#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr const char* kEmptyNameWarning = "Please Enter Your Name...";

/// A damaged store can hold control characters in a name; they would draw as boxes.
std::string printable(std::string text) {
    std::erase_if(text, [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    return text;
}

// A null picture keeps what the image already shows.
void setPicture(UiImage* image, const std::shared_ptr<Sprite>& picture) {
    if (image && picture) image->sprite = picture;
}

}  // namespace

// Adds up to count copies of the item, each passing its own index to pick. Earlier copies are not
// removed, so a second call on the same container would double the list.
void HomeScript::buildPickerList(const Ref<GameObject>& container, const Ref<GameObject>& item,
                                 int count, const PictureList& pictures,
                                 const std::function<void(int)>& pick, const char* listName) {
    if (!container || !item) return;
    if (count > int(pictures.size())) {
        Log::warning(std::string(listName) +
                     ": more list items than pictures; the rest are left out");
        count = int(pictures.size());
    }
    for (int i = 0; i < count; ++i) {
        Ref<GameObject> copy = &GameObject::instantiate(*item, container.get());
        setPicture(controlAt<UiImage>(copy, {0, 1}), pictures[std::size_t(i)]);
        if (auto* button = controlAt<Button>(copy, {0}))
            ButtonExtension::AddEventListener(*button, i, pick);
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

// Runs from start after storedKeyStep, so that a first run shows the guest name just stored.
void HomeScript::fillProfilePanel() {
    const int chosen = Prefs::getInt(ResourceManager::CurrentSelectedPlayer);
    setPicture(controlAt<UiImage>(profilePanel, {0, 0, 1}),
               MatchAssets::entry(characters, chosen, "characters"));
    if (auto* field = controlAt<InputField>(profilePanel, {0, 1})) {
        field->setText(printable(Prefs::getString(ResourceManager::PlayerName)));
        if (auto* label = controlAt<Text>(profilePanel, {0, 1, 0})) label->text = field->text();
    }
}

// Called at each update: a warning goes once the player focuses a name field. On the two-player
// panel both fields share one warning.
void HomeScript::clearNameWarnings() {
    auto focused = [](const Ref<GameObject>& panel, std::initializer_list<int> path) {
        auto* field = controlAt<InputField>(panel, path);
        return field && field->isFocused();
    };
    if (focused(profilePanel, {0, 1}))
        if (auto* warning = controlAt<Text>(profilePanel, {0, 2})) warning->text.clear();
    if (focused(playWithPlayerPanel, {0, 2}) || focused(playWithPlayerPanel, {2, 2}))
        if (auto* warning = controlAt<Text>(playWithPlayerPanel, {3})) warning->text.clear();
}

void HomeScript::onClickOfuserProfileButton() {
    playSound("ButtonClick");
    if (shown(profilePanel)) return;
    show(profilePanel, true);
    playSound("PanelSound");
}

void HomeScript::OnSavePlayerName() {
    playSound("ButtonClick");
    auto* field = controlAt<InputField>(profilePanel, {0, 1});
    if (!field) return;
    // An empty name is not stored, and the panel stays open for another try.
    if (field->text().empty()) {
        if (auto* warning = controlAt<Text>(profilePanel, {0, 2}))
            warning->text = kEmptyNameWarning;
        return;
    }
    Prefs::setString(ResourceManager::PlayerName, field->text());
    if (homeName) homeName->text = field->text();
    show(profilePanel, false);
}

// Player 1's picture stands in four places, so a new place for it has to be added here.
void HomeScript::showPlayer1Picture(const std::shared_ptr<Sprite>& picture) {
    setPicture(controlAt<UiImage>(profilePanel, {0, 0, 1}), picture);
    setPicture(controlAt<UiImage>(playWithCompPanel, {0, 1}), picture);
    setPicture(controlAt<UiImage>(playWithPlayerPanel, {0, 1}), picture);
    setPicture(homeAvatar.get(), picture);
}

// The index is stored as well as shown, because refreshPlayerCard and the match panels read it
// from Prefs again.
void HomeScript::onUsePlayerBtnClk(int selectedPlayer) {
    playSound("ButtonClick");
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer, selectedPlayer);
    showPlayer1Picture(MatchAssets::entry(characters, selectedPlayer, "characters"));
    show(characterPanel, false);
}

// Changes only the two-player panel; storedKeyStep puts this choice back to 1 at the next start.
void HomeScript::onUsePlayer2BtnClk(int selectedPlayer2) {
    playSound("ButtonClick");
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer2, selectedPlayer2);
    setPicture(controlAt<UiImage>(playWithPlayerPanel, {2, 1}),
               MatchAssets::entry(characters2, selectedPlayer2, "characters2"));
    show(characterPanelforP2, false);
}

// Closes player 1's picker only; the one for player 2 closes through its own button in
// registerControls.
void HomeScript::onCloseButtonClickedOnCharacterPanel() {
    if (shown(characterPanel)) show(characterPanel, false);
}

}  // namespace ts
