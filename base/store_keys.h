#pragma once
// The names of everything the game keeps in the store (Prefs). Stored files and the driver's
// scripts read them, so they never change.

#include <string>
#include <string_view>

namespace ts {

struct StoreKeys {
    /// Integer: 1 once the first-run setup has run.
    static constexpr std::string_view IsGameLoadedFirst = "isgameloadedfirst";
    /// String: vibration switch, "ON" or "OFF".
    static constexpr std::string_view VIBRATE = "vibrate";
    /// String: sound effects switch, "ON" or "OFF".
    static constexpr std::string_view SOUND_EFFECT = "SFX";
    /// String: music switch, only ever "ON".
    static constexpr std::string_view BG_MUSIC = "background_music";
    /// Integer: 1 after the soft-update prompt was closed.
    static constexpr std::string_view ShowAppUpdate = "showAppUpdate";
    /// Declared only; nothing reads or writes it.
    static constexpr std::string_view IsRateUsPanel_Opened = "isRateUsOpened";
    /// Integer: always 0.
    static constexpr std::string_view IS_RATE_SHOW = "isRateUSShow";
    /// Integer: the coin balance.
    static constexpr std::string_view Coins = "coin";
    /// Integer: 1 once the splash has started.
    static constexpr std::string_view SplashScreen = "SplashScreen";
    /// Integer: finished matches left through continue or collect.
    static constexpr std::string_view FirstRateUsShow = "RateUsShow";
    /// String: player 1's name.
    static constexpr std::string_view PlayerName = "PlayerName";
    /// String: player 2's name.
    static constexpr std::string_view Player2Name = "Player2Name";
    /// Integer: player 1's character index.
    static constexpr std::string_view CurrentSelectedPlayer = "CurrentSelectedPlayer";
    /// Integer: player 2's character index.
    static constexpr std::string_view CurrentSelectedPlayer2 = "CurrentSelectedPlayer2";
    /// Integer: the striker skin in use.
    static constexpr std::string_view CurrentSelectedStriker = "CurrentSelectedStriker";
    /// Prefix of the skin ownership keys; see playerLockKey.
    static constexpr std::string_view IsPlayerLockCheck = "IsPlayerLockCheck";
    /// Integer: the striker picture on the placement slider.
    static constexpr std::string_view SliderStrikerImg = "SliderStrikerImg";
    /// Integer: launches counted.
    static constexpr std::string_view GameOpenCounter = "GameOpenCounter";
    /// Integer: 1 once the launch-count rate-us prompt showed this launch.
    static constexpr std::string_view OpenRateUs = "OpenRateUs";

    /// The ownership key of striker skin `skinIndex`: the prefix followed by the index in decimal.
    static std::string playerLockKey(int skinIndex);
};

}  // namespace ts
