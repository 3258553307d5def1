#pragma once
// The home screen controller. For now it holds what the match scenes read (the picture lists and
// the stake, handed to MatchAssets so they outlive the home scene), the short coin text and the
// payout of a watched coin ad.

#include <string>
#include <string_view>

#include "home/match_assets.h"
#include "platform/behaviour.h"

namespace ts {

class Text;

class HomeScript : public Behaviour {
  public:
    /// The last registered home screen controller.
    static Ref<HomeScript> instance;

    PictureList characters;   ///< player 1's character pictures (scene data)
    PictureList characters2;  ///< player 2's character pictures (scene data)
    PictureList strikers;     ///< striker skin pictures (scene data)
    /// Entry fee of a match against the computer and base of the match rewards.
    int matchPrize = MatchAssets::startingMatchPrize;
    /// The last value reverseFormatNumber gave.
    int inum = 0;
    /// The coin balance label (scene data).
    Ref<Text> coinText;
    /// The panel offering a coin ad when the coins do not cover the stake (scene data).
    Ref<GameObject> notEnoughCoinsPanel;

    /// Coins earned with a coin ad: pays 200, shows the new balance and closes the
    /// not-enough-coins panel.
    void getMoreCoin();

    /// Short coin text, at most three significant figures, cut down (never rounded up):
    /// 1999 -> "1.99K". Amounts up to 999 are plain digits. Uses the current locale's decimal mark.
    static std::string FormatNumber(int n);
    /// Reads a short coin text back ("1.5K" -> 1500); throws std::invalid_argument or
    /// std::out_of_range for text it cannot read. Stores the result in `inum`.
    int reverseFormatNumber(std::string_view value);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    /// Hands the lists and stake to MatchAssets.
    void keepForMatch() const;
};

}  // namespace ts
