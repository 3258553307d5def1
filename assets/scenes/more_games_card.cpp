/*
 * Dresses an object as the card of one catalog entry and fits a panel with the loader for such
 * cards. The two parts meet in entryBuilder: addMoreGamesLoader hands buildMoreGamesCard to the
 * loader, and the card's texts and links go into its GameData record.
 */
#include "assets/scenes/more_games_card.h"

#include "assets/scenes/ui_kit.h"
#include "platform/remote_assets.h"
#include "platform/ui.h"
#include "services/game_data.h"
#include "services/load_more_games_assets.h"

namespace ts {

namespace {
const Vec2 kCardSize{360, 300};
}

void buildMoreGamesCard(GameObject& root, const CatalogEntry& entry) {
    root.addComponent<RectTransform>().place({0, 0}, kCardSize, {0, 0});
    root.addComponent<UiImage>().color = ui_kit::palette::cream;
    root.addComponent<Button>();
    const std::string icon = entry.text("icon");
    // An entry with an empty icon text gets the stock picture.
    ui_kit::picture("Picture", root, {kCardSize.x / 2, 120}, {180, 180},
                    icon.empty() ? "Pictures/IconMoreGames" : icon);
    Text& name =
        ui_kit::label("Name", root, {kCardSize.x / 2, 260}, {kCardSize.x - 20, 60}, entry.name, 36);
    auto& data = root.addComponent<GameData>();
    data.nameLabel = &name;
    data.gameName = entry.text("gameName");
    data.androidLink = entry.text("androidLink");
    data.iOSLink = entry.text("iOSLink");
}

void addMoreGamesLoader(GameObject& panel, GameObject& container, Button& close) {
    // The notice is child 2 only if the panel already has exactly two children when this runs.
    GameObject& notice = ui_kit::box("NoConnection", panel, {540, 1000}, {700, 200});
    ui_kit::shape("Back", notice, {350, 100}, {700, 200}, ui_kit::palette::walnut, 24, true);
    ui_kit::label("Text", notice, {350, 100}, {660, 160}, "No internet connection", 44,
                  ui_kit::palette::cream, true);
    notice.setActive(false);
    auto& loader = panel.addComponent<LoadMoreGamesAssets>();
    loader.moreGamesParentPanel = &container;
    loader.noConnectionNotice = &notice;
    loader.closeButton = &close;
    loader.entryBuilder = buildMoreGamesCard;
    // Called last, when the container, notice, close button and entry builder are all set.
    loader.provide();
}

}  // namespace ts
