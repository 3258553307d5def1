/*
 * Writes the room's players over what the match screen shows, looking each one up by seat and
 * comparing with the text or picture already there. Because it compares with the screen itself and
 * remembers nothing, it can be called repeatedly and puts back whatever the game has overwritten
 * since.
 */
#include "app/online_faces.h"

#include <string>

#include "home/match_assets.h"
#include "match/game_manager.h"
#include "platform/ui.h"

namespace ts {
namespace {

OnlinePlayer playerOf(const std::vector<OnlinePlayer>& players, int seat) {
    for (const OnlinePlayer& p : players)
        if (p.seat == seat) return p;
    return {seat, "Player", 0};
}

// Each seat has its own picture list, so the same character number can show a different picture
// for seat 2.
std::shared_ptr<Sprite> pictureOf(const OnlinePlayer& p) {
    const MatchAssets& assets = MatchAssets::current();
    return p.seat == 1 ? MatchAssets::entry(assets.characters, p.character, "characters")
                       : MatchAssets::entry(assets.characters2, p.character, "characters2");
}

void setText(const Ref<Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void setPicture(const Ref<UiImage>& image, const std::shared_ptr<Sprite>& sprite) {
    if (image && image->sprite != sprite) image->sprite = sprite;
}

}  // namespace

void showOnlineFaces(gameManager& match, const std::vector<OnlinePlayer>& players, int localSeat,
                     int winner) {
    const OnlinePlayer one = playerOf(players, 1), two = playerOf(players, 2);
    MatchView& view = match.view;
    setText(view.side1.name, one.name);
    setPicture(view.side1.picture, pictureOf(one));
    setText(view.side2.name, two.name);
    setPicture(view.side2.picture, pictureOf(two));
    // The banner names the side to move; this machine's player is told it is theirs.
    const int toMove = match.player ? 1 : 2;
    // An empty banner stays empty; only a text the game has already put there is replaced.
    if (view.bannerText && !view.bannerText->text.empty())
        setText(view.bannerText,
                toMove == localSeat ? "Your Turn" : playerOf(players, toMove).name + "'s Turn");
    // Any other value leaves the winner's card alone.
    if (winner == 1 || winner == 2) {
        const OnlinePlayer won = playerOf(players, winner);
        setText(view.victory.winner.name, won.name);
        setPicture(view.victory.winner.picture, pictureOf(won));
    }
}

}  // namespace ts
