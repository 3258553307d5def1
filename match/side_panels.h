#pragma once
// The two side panels of a match and the turn banner over them: the names and pictures a side
// shows, the collected counts and the banner of the side to move.

#include <cstddef>
#include <string>

#include "match/match_view.h"

namespace ts::side_panels {

/// Names shown for a side whose stored name is empty.
inline constexpr const char* defaultPlayer1Name = "Player 1";
inline constexpr const char* defaultPlayer2Name = "Player 2";

/// The name a side shows: its stored name, or the default when that is empty.
std::string shownName(bool player1);
/// Each side's stored name and picture, and player 1's slider skin; the computer's panel keeps
/// what its scene gave it (`vsComputer`).
void showNamesAndPictures(const MatchView& view, bool vsComputer);
/// Each side's count out of nine: the marbles landed in its tray, or `credited` without a tray.
void showCounts(const MatchView& view, std::size_t credited1, std::size_t credited2);
/// Plays the turn banner with `text` over the panel of player 1 (`forPlayer1`) or player 2.
void playBanner(const MatchView& view, const std::string& text, bool forPlayer1);

}  // namespace ts::side_panels
