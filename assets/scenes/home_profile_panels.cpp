#include "assets/scenes/home_profile_panels.h"

#include "assets/scenes/child_grid.h"
#include "assets/scenes/home_panel_kit.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
namespace kit = home_panel_kit;
using namespace ui_kit;

/// Long enough for any real name, short enough for the match's name plates.
constexpr int kNameLimit = 16;

/// A character picture inside the brass bezel: the picture (what code changes) with the bezel on
/// top of it.
UiImage& framedAvatar(GameObject& parent, Vec2 center, float bezel, const std::string& first) {
    const float face = bezel * 236 / 288;
    UiImage& avatar = picture("Avatar", parent, center, {face, face}, first);
    picture("Frame", avatar.gameObject(), {face / 2, face / 2}, {bezel, bezel},
            "Pictures/CharacterFrame");
    return avatar;
}

GameObject& buildProfilePanel(GameObject& canvas, const PictureList& characters) {
    GameObject& panel = kit::backdrop("ProfilePanel", canvas);
    const Vec2 size{900, 1000};
    GameObject& card = kit::card(panel, {540, 900}, size);

    GameObject& block = box("Character", card, {450, 330}, {320, 320});
    shape("Shade", block, {160, 160}, {236, 236}, p::walnut, 118);
    UiImage& avatar = framedAvatar(block, {160, 160}, 300, "Pictures/Character0");
    if (!characters.empty()) avatar.sprite = characters.front();
    iconButton("ChooseCharacter", block, {285, 275}, 104, "Pictures/IconEdit", p::gold);

    UiImage& plate =
        kit::plate("NameField", card, {450, 620}, {700, 130}, "Pictures/TextField", 30);
    auto& field = plate.gameObject().addComponent<InputField>();
    field.characterLimit = kNameLimit;
    field.targetGraphic = &plate;
    Text& typed = label("Text", plate.gameObject(), {350, 65}, {620, 100}, "", 54, p::ink, true,
                        TextAlign::MiddleLeft);
    Text& hint = label("Placeholder", plate.gameObject(), {350, 65}, {620, 100}, "Your name", 50,
                       {0.45f, 0.38f, 0.32f, 0.8f}, false, TextAlign::MiddleLeft);
    field.textComponent = &typed;
    field.placeholder = &hint.gameObject();

    label("Warning", card, {450, 730}, {820, 70}, "", 42, p::red, true);
    button("Save", card, {450, 860}, {440, 140}, "SAVE", p::green, 60);
    label("NameCaption", card, {450, 525}, {700, 60}, "YOUR NAME", 40, p::walnut, true);

    kit::ribbon(panel, {540, 400}, 640, "PROFILE");
    kit::closeButton(panel, {940, 430});
    return panel;
}

/// One list item: the round button (child 0) with the character picture at 0 -> 1.
GameObject& buildCharacterItem(GameObject& parent, const std::string& first) {
    const float size = 210;
    GameObject& item = box("CharacterItem", parent, {size / 2, size / 2}, {size, size});
    UiImage& face = shape("Button", item, {size / 2, size / 2}, {size, size}, {0, 0, 0, 0});
    face.gameObject().addComponent<Button>().targetGraphic = &face;
    shape("Shade", face.gameObject(), {size / 2, size / 2}, {172, 172}, p::walnut, 86);
    picture("Avatar", face.gameObject(), {size / 2, size / 2}, {172, 172}, first);
    picture("Frame", face.gameObject(), {size / 2, size / 2}, {size, size},
            "Pictures/CharacterFrame");
    return item;
}

struct Picker {
    GameObject* panel = nullptr;
    GameObject* container = nullptr;
    GameObject* item = nullptr;
};

/// A picker: the card (child 0) with its title (0 -> 0), the list (0 -> 1), a hint (0 -> 2) and
/// the close button (0 -> 3); the list template waits in a hidden holder.
Picker buildPicker(GameObject& canvas, const std::string& name, const std::string& title,
                   const std::string& firstPicture) {
    Picker picker;
    GameObject& panel = kit::backdrop(name, canvas);
    const Vec2 size{960, 1120};
    GameObject& card = kit::card(panel, {540, 980}, size);
    kit::ribbon(card, {480, 0}, 720, title);
    GameObject& list = box("List", card, {480, 640}, {900, 900});
    auto& grid = list.addComponent<ChildGrid>();
    grid.columns = 4;
    grid.cell = {210, 210};
    grid.spacing = {18, 24};
    label("Hint", card, {480, 140}, {860, 70}, "Tap a face to play as it", 42, p::walnut);
    kit::closeButton(card, {915, 45});

    GameObject& holder = GameObject::create("Templates", &panel);
    holder.addComponent<RectTransform>().stretch();
    holder.setActive(false);
    picker.panel = &panel;
    picker.container = &list;
    picker.item = &buildCharacterItem(holder, firstPicture);
    return picker;
}

}  // namespace

void buildProfilePanels(GameObject& canvas, HomeScript& home) {
    home.characters = MatchAssets::defaultCharacters();
    home.characters2 = MatchAssets::defaultCharacters2();

    home.profilePanel = &buildProfilePanel(canvas, home.characters);

    Picker first = buildPicker(canvas, "CharacterPanel", "CHOOSE CHARACTER", "Pictures/Character0");
    // A second way out of player 1's picker: the back arrow in the screen's corner.
    Button& back =
        iconButton("Back", *first.panel, {100, 120}, 120, "Pictures/IconBack", p::walnut);
    back.onClick.addListener([owner = Ref<HomeScript>(home)] {
        if (owner) owner->onCloseButtonClickedOnCharacterPanel();
    });
    home.characterPanel = first.panel;
    home.contentSceneObj = first.container;
    home.contentChildPrefab = first.item;
    home.contentChildCount = int(home.characters.size());

    Picker second = buildPicker(canvas, "CharacterPanelP2", "PLAYER 2", "Pictures/CharacterB0");
    home.characterPanelforP2 = second.panel;
    home.contentSceneObj2 = second.container;
    home.contentChildPrefab2 = second.item;
    home.contentChildCount2 = int(home.characters2.size());
}

}  // namespace ts
