/*
 * Writes the stored names and pictures, the marble counts and the turn text into the labels and
 * images of a MatchView. Names and picture indexes are read from Prefs on each call, so nothing is
 * cached here. A null label, image or banner is skipped.
 */
#include "match/side_panels.h"

#include "home/match_assets.h"
#include "home/resource_manager.h"
#include "match/collected_tray.h"
#include "match/turn_banner.h"
#include "platform/rendering.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts::side_panels {
namespace {

void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void setPicture(const Ref<UiImage>& image, std::string_view key, const PictureList& list,
                std::string_view listName) {
    if (image) image->sprite = MatchAssets::entry(list, Prefs::getInt(key), listName);
}

}  // namespace

std::string shownName(bool player1) {
    std::string stored =
        Prefs::getString(player1 ? ResourceManager::PlayerName : ResourceManager::Player2Name);
    // A name of spaces alone counts as empty too; leading spaces before other characters are kept.
    if (stored.find_first_not_of(' ') == std::string::npos)
        return player1 ? defaultPlayer1Name : defaultPlayer2Name;
    return stored;
}

void showNamesAndPictures(const MatchView& view, bool vsComputer) {
    const MatchAssets& home = MatchAssets::current();
    setText(view.side1.name, shownName(true));
    setPicture(view.side1.picture, ResourceManager::CurrentSelectedPlayer, home.characters,
               "characters");
    setPicture(view.side1.sliderSkin, ResourceManager::SliderStrikerImg, home.strikers, "strikers");
    // Side 2 stays untouched against the computer, so side 1's writes must come before this
    // return.
    if (vsComputer) return;
    setText(view.side2.name, shownName(false));
    setPicture(view.side2.picture, ResourceManager::CurrentSelectedPlayer2, home.characters2,
               "characters2");
}

void showCounts(const MatchView& view, std::size_t credited1, std::size_t credited2) {
    // A credited marble counts on the panel once its picture has flown into the tray.
    auto shown = [](const SideView& side, std::size_t credited) {
        // With four credited and one picture still in flight, a tray gives 3 and the label reads
        // 3/9; without a tray it reads 4/9 at once.
        return side.tray ? side.tray->landed() : int(credited);
    };
    setText(view.side1.count, std::to_string(shown(view.side1, credited1)) + "/9");
    setText(view.side2.count, std::to_string(shown(view.side2, credited2)) + "/9");
}

void playBanner(const MatchView& view, const std::string& text, bool forPlayer1) {
    if (view.banner) {
        // The banner is moved before it plays, so it does not start over the other side's panel.
        if (auto* placing = view.banner->gameObject().getComponent<TurnBanner>())
            placing->placeFor(forPlayer1);
        view.banner->play("PlayerTurn");
    }
    setText(view.bannerText, text);
}

}  // namespace ts::side_panels
