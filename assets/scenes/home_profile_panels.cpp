#include "assets/scenes/home_profile_panels.h"

#include "assets/scenes/child_grid.h"
#include "assets/scenes/home_statistics_panel.h"
#include "assets/scenes/home_widgets.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "home/profile_panel.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
namespace w = home_widgets;
using namespace ui_kit;

/// Long enough for any real name, short enough for the match's name plates.
constexpr int kNameLimit = 16;
constexpr float kBezel = 300, kFace = kBezel * 236 / 288;

/// A hidden panel root.
GameObject& hiddenRoot(const std::string& name, GameObject& canvas) {
    GameObject& root = w::panelRoot(name, canvas);
    root.setActive(false);
    return root;
}

/// Children: 0 card (0 -> 0 character block with its picture at 0 -> 0 -> 1 and the
/// choose-character button at 0 -> 0 -> 2, 0 -> 1 name field, 0 -> 2 warning, 0 -> 3 save),
/// 1 ribbon, 2 close, 3 the statistics button (on the card, under save).
GameObject& buildProfilePanel(GameObject& canvas, const PictureList& characters,
                              ProfileView& view) {
    GameObject& root = hiddenRoot("ProfilePanel", canvas);
    const Vec2 at{540, 960}, size{900, 1160};
    GameObject& card = w::card("Card", root, at, size);

    GameObject& block = box("Character", card, {450, 300}, {320, 320});
    shape("Shade", block, {160, 160}, {kFace, kFace}, p::walnut, kFace / 2);
    UiImage& avatar = picture("Avatar", block, {160, 160}, {kFace, kFace}, "Pictures/Character0");
    if (!characters.empty()) avatar.sprite = characters.front();
    view.picture = &avatar;
    // The bezel belongs to the picture, so it is drawn over it and under the button.
    picture("Bezel", avatar.gameObject(), {kFace / 2, kFace / 2}, {kBezel, kBezel},
            "Pictures/CharacterFrame");
    view.chooseCharacter =
        &w::pictureButton("ChooseCharacter", block, {285, 275}, {104, 104}, "Pictures/IconEdit");

    InputField& field = w::nameField("NameField", card, {450, 600}, {700, 130}, kNameLimit);
    view.nameField = &field;
    view.warning = &label("Warning", card, {450, 715}, {820, 70}, "", 42, p::red, true);
    view.save = &button("Save", card, {450, 850}, {440, 140}, "SAVE", p::green, 60);
    label("NameCaption", card, {450, 500}, {700, 60}, "YOUR NAME", 40, p::walnut, true);

    w::ribbon(root, at, size, "PROFILE");
    view.close = &w::closeButton("Close", root, {at.x + size.x / 2 - 30, at.y - size.y / 2 + 30});
    view.statistics = &button("Statistics", root, {at.x, at.y + size.y / 2 - 120}, {520, 120},
                              "STATISTICS", p::blue, 52);
    return root;
}
/// A list item's side: three a row, big enough to tell the faces apart.
constexpr float kItem = 240;

/// One list item: the button (child 0) with the character picture at 0 -> 1 under its bezel.
GameObject& buildCharacterItem(GameObject& parent, const std::string& first) {
    const float size = kItem, face = size * 236 / 288;
    const Vec2 mid{size / 2, size / 2};
    GameObject& item = box("CharacterItem", parent, mid, {size, size});
    UiImage& hit = shape("Button", item, mid, {size, size}, {0, 0, 0, 0});
    Button& button = hit.gameObject().addComponent<Button>();
    button.targetGraphic = &hit;
    shape("Shade", hit.gameObject(), mid, {face, face}, p::walnut, face / 2);
    auto& parts = item.addComponent<PickerItem>();
    parts.button = &button;
    parts.picture = &picture("Avatar", hit.gameObject(), mid, {face, face}, first);
    picture("Bezel", hit.gameObject(), mid, {size, size}, "Pictures/CharacterFrame");
    return item;
}

struct Picker {
    GameObject* panel = nullptr;
    GameObject* container = nullptr;
    GameObject* item = nullptr;
    Button* close = nullptr;
};

/// Children: 0 card (0 -> 0 hint, 0 -> 1 the list, 0 -> 2 divider, 0 -> 3 close), 1 ribbon,
/// 2 the hidden holder of the list template. The card covers the profile and match panels that
/// open it, their titles and close controls included, so one title and one close show.
Picker buildPicker(GameObject& canvas, const std::string& name, const std::string& title,
                   const std::string& firstPicture) {
    GameObject& root = hiddenRoot(name, canvas);
    const Vec2 at{540, 960}, size{960, 1340};
    GameObject& card = w::card("Card", root, at, size);
    label("Hint", card, {size.x / 2, 120}, {860, 70}, "Tap a face to play as it", 42, p::walnut);
    GameObject& list = box("List", card, {size.x / 2, 760}, {920, 1100});
    auto& grid = list.addComponent<ChildGrid>();
    grid.columns = 3;
    grid.cell = {kItem, kItem};
    grid.spacing = {40, 30};
    shape("Divider", card, {size.x / 2, 180}, {size.x - 120, 4}, p::panelHeader, 2);
    Button& close = w::closeButton("Close", card, {size.x - 30, 30});
    w::ribbon(root, at, size, title);

    GameObject& holder = GameObject::create("Templates", &root);
    holder.addComponent<RectTransform>().stretch();
    holder.setActive(false);
    return {&root, &list, &buildCharacterItem(holder, firstPicture), &close};
}

}  // namespace

void buildProfilePanels(GameObject& canvas, HomeScript& home) {
    home.characters = MatchAssets::defaultCharacters();
    home.characters2 = MatchAssets::defaultCharacters2();

    GameObject& profile = buildProfilePanel(canvas, home.characters, home.controls.profile);
    home.profilePanel = &profile;
    auto& profileRules = home.gameObject().addComponent<ProfilePanel>();
    profileRules.home = &home;
    home.profile = &profileRules;
    auto& pickers = home.gameObject().addComponent<CharacterPickers>();
    pickers.home = &home;
    home.pickers = &pickers;

    Picker first = buildPicker(canvas, "CharacterPanel", "CHARACTERS", "Pictures/Character0");
    // The picker's one way out is its close control; the pickers' close for player 1's picker
    // is bound to it as well.
    home.controls.characterClose = first.close;
    first.close->onClick.addListener([owner = Ref<CharacterPickers>(pickers)] {
        if (owner) owner->closePlayer1Picker();
    });
    home.characterPanel = first.panel;
    pickers.player1List = first.container;
    pickers.player1Item = first.item;
    pickers.player1ItemCount = int(home.characters.size());

    Picker second = buildPicker(canvas, "CharacterPanelP2", "PLAYER 2", "Pictures/CharacterB0");
    home.characterPanelforP2 = second.panel;
    home.controls.character2Close = second.close;
    pickers.player2List = second.container;
    pickers.player2Item = second.item;
    pickers.player2ItemCount = int(home.characters2.size());

    // Built last of these, so the card is drawn over the profile panel that opens it.
    buildStatisticsPanel(canvas, *home.controls.profile.statistics);
}

}  // namespace ts
