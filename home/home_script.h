#pragma once
// The home screen controller: the balance, the panels, the two ways into a match, the back key
// and the prompts. Its picture lists and stake are handed to MatchAssets so a match can read them
// after the home scene is gone.
//
// home_script.cpp holds creation, start and the control table, home_prompts.cpp the exit panel,
// the prompts and the links. The panels with rules of their own run in components beside it:
// the two match panels (HomeMatchPanels), the profile and the character pickers (ProfilePanel,
// CharacterPickers), the skin shop (StrikerShop) and the settings (SettingsPanel). The driver's
// scripts know their members under this controller's names too, so its table lists them.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "home/home_views.h"
#include "home/match_assets.h"
#include "platform/behaviour.h"

namespace ts {

class Button;
class CharacterPickers;
class HomeMatchPanels;
class ProfilePanel;
class SettingsPanel;
class StrikerShop;
class Text;
class UiImage;

class HomeScript : public Behaviour {
  public:
    /// The last registered home screen controller.
    static Ref<HomeScript> instance;

    // ---- Panels and main buttons (scene data) ----------------------------------------------
    Ref<GameObject> SettingPanel, rateusPanel, updateAppPanel, ExitPanel, playWithCompPanel,
        playWithPlayerPanel, profilePanel, characterPanel, characterPanelforP2, strikerSkinPanel,
        notEnoughCoinsPanel, moreGamesPanel;
    Ref<GameObject> SettingButton, vsPlayerButton, vsComputerButton, userProfileButton,
        strikerSkinButton, moreGamesButton;

    /// The panels' controls (scene data).
    HomeControls controls;
    /// The components that run the panels (scene data).
    Ref<HomeMatchPanels> matchPanels;
    Ref<ProfilePanel> profile;
    Ref<CharacterPickers> pickers;
    Ref<StrikerShop> shop;
    Ref<SettingsPanel> settings;
    /// Entry fee of a match against the computer.
    static constexpr int kVsComputerFee = 200;

    /// The coin balance label (scene data).
    Ref<Text> coinText;
    /// Copy of the stored player name taken at start.
    std::string PlayerName;

    // ---- Picture lists (scene data) --------------------------------------------------------
    PictureList characters;   ///< player 1's character pictures
    PictureList characters2;  ///< player 2's character pictures
    PictureList strikers;     ///< striker skin pictures

    /// The last value reverseFormatNumber gave.
    int lastParsedCoins = 0;
    /// Entry fee of a match against the computer and base of the match rewards.
    int matchPrize = MatchAssets::startingMatchPrize;

    // ---- Coin text -------------------------------------------------------------------------
    /// Short coin text, at most three significant figures, cut down (never rounded up):
    /// 1999 -> "1.99K". Amounts up to 999 are plain digits. Uses the current locale's decimal mark.
    static std::string FormatNumber(int n);
    /// Reads a short coin text back ("1.5K" -> 1500); throws std::invalid_argument or
    /// std::out_of_range for text it cannot read. Stores the result in `lastParsedCoins`.
    int reverseFormatNumber(std::string_view value);

    // ---- Match panels (forwards), exit and prompts (home_prompts.cpp) ----------------------
    void onCloseButtonClicked();
    void onVSCompButtonClicked();
    void onPlayWithCompButtonClicked();
    void onWatchAdWithPlayButton();
    void onVSPlayerButtonClicked();
    void onPlayWithPlayerButtonClicked();
    void onBackButtonClicked();
    void onYesButtonClickedOnExitPanel();
    void onNoButtonClickedOnExitPanel();
    void OnShareButtonClick();
    void onPrivacyButtonClicked();
    void onRateUsBtnClicked();
    /// Coins earned with a coin ad: pays 200, shows the new balance and closes the
    /// not-enough-coins panel.
    void getMoreCoin();
    /// A player-facing refusal: disables `button`, shows `message` on `label`, and 1.5 s later
    /// enables the button, empties the label and runs `then`. The task belongs to this screen.
    void refuseBriefly(Ref<Button> button, Ref<Text> label, const std::string& message,
                       std::function<void()> then = {});
    /// The watch-ad-and-play refusal (offline, or no ad ready): the message on the VS-computer
    /// panel, then the match starts without a fee.
    void refuseWatchAdAndPlay(const std::string& message);

    /// The main screen's player card: the player's picture and name (scene data).
    Ref<UiImage> homeAvatar;
    Ref<Text> homeName;
    /// Labels that show the VS-computer fee beside the play button's (scene data): the home
    /// screen's VS COMPUTER button, and the panel's card, where it stays while play gives way.
    std::vector<Ref<Text>> feeLabels;
    void showFee(int fee);
    /// Hands the lists and stake to MatchAssets.
    void keepForMatch() const;

    // ---- Engine steps (home_script.cpp) ----------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    // Navigation (home_script.cpp).
    void storedKeyStep();
    void showRateUsPrompts();
    void registerControls();
    void refreshPlayerCard();
    /// The back key's exit panel task is pending.
    bool exitPending_ = false;
    /// What the player card shows now, so it is redrawn only when the stored values change.
    int cardPlayer_ = -1;
    std::string cardName_;
    bool cardDrawn_ = false;

    void clearNameWarnings();
};

}  // namespace ts
