#include <algorithm>
#include <functional>

#include "home/home_script.h"
#include "home/home_ui.h"
#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using home_ui::componentAt;

constexpr const char* kEmptyNameWarning = "Please Enter Your Name...";

/// A damaged store can hold control characters in a name; they would draw as boxes.
std::string printable(std::string text) {
    std::erase_if(text, [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    return text;
}

/// Copies `item` under `container` `count` times, never more than there are pictures, giving
/// copy i picture i (at 0 -> 1) and a click that calls `pick(i)`.
void buildPickerList(const Ref<GameObject>& container, const Ref<GameObject>& item, int count,
                     const PictureList& pictures, const std::function<void(int)>& pick,
                     const char* listName) {
    if (!container || !item) return;
    if (count > int(pictures.size())) {
        Log::warning(std::string(listName) +
                     ": more items than pictures; the extra ones are left out");
        count = int(pictures.size());
    }
    for (int i = 0; i < count; ++i) {
        GameObject& copy = GameObject::instantiate(*item, container.get());
        if (auto* picture = componentAt<UiImage>(&copy, {0, 1}))
            picture->sprite = pictures[std::size_t(i)];
        if (auto* button = componentAt<Button>(&copy, {0}))
            ButtonExtension::AddEventListener(*button, i, pick);
    }
}

void setPicture(UiImage* image, const std::shared_ptr<Sprite>& sprite) {
    if (image && sprite) image->sprite = sprite;
}

}  // namespace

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
    setPicture(componentAt<UiImage>(profilePanel, {0, 0, 1}),
               MatchAssets::entry(characters, chosen, "characters"));
    const std::string name = printable(Prefs::getString(ResourceManager::PlayerName));
    if (auto* field = componentAt<InputField>(profilePanel, {0, 1})) {
        field->setText(name);
        if (auto* label = componentAt<Text>(profilePanel, {0, 1, 0})) label->text = field->text();
    }
}

void HomeScript::clearNameWarnings() {
    auto focused = [](const Ref<GameObject>& panel, std::initializer_list<int> path) {
        auto* field = componentAt<InputField>(panel, path);
        return field && field->isFocused();
    };
    if (focused(profilePanel, {0, 1}))
        if (auto* warning = componentAt<Text>(profilePanel, {0, 2})) warning->text.clear();
    if (focused(playWithPlayerPanel, {0, 2}) || focused(playWithPlayerPanel, {2, 2}))
        if (auto* warning = componentAt<Text>(playWithPlayerPanel, {3})) warning->text.clear();
}

void HomeScript::onClickOfuserProfileButton() {
    home_ui::playSound("ButtonClick");
    if (home_ui::shown(profilePanel)) return;
    home_ui::show(profilePanel, true);
    home_ui::playSound("PanelSound");
}

void HomeScript::OnSavePlayerName() {
    home_ui::playSound("ButtonClick");
    auto* field = componentAt<InputField>(profilePanel, {0, 1});
    if (!field) return;
    if (field->text().empty()) {
        if (auto* warning = componentAt<Text>(profilePanel, {0, 2}))
            warning->text = kEmptyNameWarning;
        return;
    }
    Prefs::setString(ResourceManager::PlayerName, field->text());
    home_ui::show(profilePanel, false);
}

void HomeScript::onUsePlayerBtnClk(int selectedPlayer) {
    home_ui::playSound("ButtonClick");
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer, selectedPlayer);
    const auto picture = MatchAssets::entry(characters, selectedPlayer, "characters");
    setPicture(componentAt<UiImage>(profilePanel, {0, 0, 1}), picture);
    setPicture(componentAt<UiImage>(playWithCompPanel, {0, 1}), picture);
    setPicture(componentAt<UiImage>(playWithPlayerPanel, {0, 1}), picture);
    home_ui::show(characterPanel, false);
}

void HomeScript::onUsePlayer2BtnClk(int selectedPlayer2) {
    home_ui::playSound("ButtonClick");
    Prefs::setInt(ResourceManager::CurrentSelectedPlayer2, selectedPlayer2);
    setPicture(componentAt<UiImage>(playWithPlayerPanel, {2, 1}),
               MatchAssets::entry(characters2, selectedPlayer2, "characters2"));
    home_ui::show(characterPanelforP2, false);
}

void HomeScript::onCloseButtonClickedOnCharacterPanel() {
    if (home_ui::shown(characterPanel)) home_ui::show(characterPanel, false);
}

}  // namespace ts
