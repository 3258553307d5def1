#pragma once
// The home screen controller: the balance, the panels, the two ways into a match, the back key
// and the prompts. Its picture lists and stake are handed to MatchAssets so a match can read them
// after the home scene is gone.
//
// The operations are spread over files by subject: home_script.cpp (creation, start, the control
// table), home_prompts.cpp (exit, prompts and links), home_profiles.cpp (profile and the two
// character pickers), home_striker_shop.cpp (the skin shop and the not-enough-coins panel),
// home_settings.cpp (the sound and vibration switches). The two match panels run in their own
// component, HomeMatchPanels; the operations named for them here forward to it.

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
class HomeMatchPanels;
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
    /// The component that runs the two match panels (scene data).
    Ref<HomeMatchPanels> matchPanels;
    /// Entry fee of a match against the computer.
    static constexpr int kVsComputerFee = 200;

    /// The coin balance label (scene data).
    Ref<Text> coinText;
    /// Copy of the stored player name taken at start.
    std::string PlayerName;

    // ---- Lists built at start (scene data) -------------------------------------------------
    Ref<GameObject> contentSceneObj, contentChildPrefab;
    int contentChildCount = 0;
    PictureList characters;  ///< player 1's character pictures
    Ref<GameObject> contentSceneObj2, contentChildPrefab2;
    int contentChildCount2 = 0;
    PictureList characters2;  ///< player 2's character pictures
    Ref<GameObject> StrikercontentObj, contentChildOfStriker;
    int contentChildOfStrikerCount = 0;
    PictureList strikers;  ///< striker skin pictures

    /// Skin prices by skin number.
    static constexpr std::array<int, 12> kStrikerSkinPrices = {0,    300,  600,  1000, 1500, 2000,
                                                               2500, 3000, 3500, 4000, 4500, 5000};
    std::array<int, 12> strikerSkinPrice = kStrikerSkinPrices;
    /// The last value reverseFormatNumber gave.
    int lastParsedCoins = 0;
    /// Entry fee of a match against the computer and base of the match rewards.
    int matchPrize = MatchAssets::startingMatchPrize;
    /// Sound on, sound off, vibration on, vibration off (scene data).
    std::array<std::shared_ptr<Sprite>, 4> settingSprites;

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
    /// The coin-ad refusal on the not-enough-coins panel.
    void refuseCoinAd(const std::string& message);

    /// The main screen's player card: the player's picture and name (scene data).
    Ref<UiImage> homeAvatar;
    Ref<Text> homeName;
    /// Labels that show the VS-computer fee beside the play button's (scene data): the home
    /// screen's VS COMPUTER button, and the panel's card, where it stays while play gives way.
    std::vector<Ref<Text>> feeLabels;
    void showFee(int fee);
    /// Hands the lists and stake to MatchAssets.
    void keepForMatch() const;

    // ---- Profile and characters (home_profiles.cpp) ----------------------------------------
    void onClickOfuserProfileButton();
    void OnSavePlayerName();
    void onUsePlayerBtnClk(int selectedPlayer);
    void onUsePlayer2BtnClk(int selectedPlayer2);
    void onCloseButtonClickedOnCharacterPanel();

    // ---- Striker shop (home_striker_shop.cpp) ----------------------------------------------
    void onPurchaseStrikerBtnClk(int selectedStriker);
    void onUseStrikerBtnClk(int selectStriker);
    void CheckPlayerlock();
    void watchAdAndgetMorecoins();

    // ---- Settings (home_settings.cpp) ------------------------------------------------------
    void onSettingButtonClicked();
    void OnAllSettingButtonClick(Button& button);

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

    // Profile and characters (home_profiles.cpp).
    void buildCharacterLists();
    void fillProfilePanel();
    void clearNameWarnings();
    /// Copies `item` under `container` `count` times (never more than there are pictures),
    /// giving copy i picture i (at 0 -> 1) and a click (on 0) that calls `pick(i)`.
    static void buildPickerList(const Ref<GameObject>& container, const Ref<GameObject>& item,
                                int count, const PictureList& pictures,
                                const std::function<void(int)>& pick, const char* listName);
    /// Shows `picture` on every picture of player 1: the profile, both match panels, the card.
    void showPlayer1Picture(const std::shared_ptr<Sprite>& picture);

    // Striker shop (home_striker_shop.cpp).
    void buildStrikerList();
    /// First run: skin 0 owned and in use, every other skin for sale.
    void initialiseStrikerShop();
    /// The parts of shop item `skin`, or nullptr.
    ShopItem* shopItem(int skin) const;
    /// Shop item `item` as owned (use button) or for sale (buy button).
    static void showOwned(ShopItem* item, bool owned);
    /// The use button's badge of `item`: "SELECTED" in red, or "USE" in yellow.
    static void showBadge(ShopItem* item, bool inUse);

    // Settings (home_settings.cpp).
    void showSettingPictures();
    /// Shows settingSprites[sprite] on a switch's picture.
    void showSwitchPicture(const Ref<UiImage>& picture, int sprite);
};

}  // namespace ts
