#include "home/home_script.h"

#include <utility>

#include "home/coin_purse.h"
#include "home/coin_text.h"
#include "home/home_ads.h"
#include "home/home_match_panels.h"
#include "home/home_screen_parts.h"
#include "home/more_games.h"
#include "home/player_names.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

using RM = ResourceManager;
using namespace home_screen;

constexpr int kFirstRunCoins = 2000;
constexpr float kRefusalSeconds = 1.5f;
constexpr float kInterstitialLeadSeconds = 1.0f;

void rewriteInt(std::string_view key) {
    Prefs::setInt(key, Prefs::getInt(key));
}

void rewriteString(std::string_view key) {
    Prefs::setString(key, Prefs::getString(key));
}

}  // namespace

Ref<HomeScript> HomeScript::instance;

std::string HomeScript::FormatNumber(int n) {
    return coin_text::format(n);
}

int HomeScript::reverseFormatNumber(std::string_view value) {
    inum = coin_text::parse(value);
    return inum;
}

// ---- helpers ----

void HomeScript::after(float seconds, std::function<void()> task) {
    startRoutine(runAfter(seconds, std::move(task)));
}

void HomeScript::refuseBriefly(Ref<Button> button, Ref<Text> label, const std::string& message,
                               std::function<void()> then) {
    if (button) button->interactable = false;
    if (label) label->text = message;
    after(kRefusalSeconds, [button, label, then = std::move(then)] {
        if (button) button->interactable = true;
        if (label) label->text.clear();
        if (then) then();
    });
}

void HomeScript::refuseCoinAd(const std::string& message) {
    refuseBriefly(controls.notEnoughCoins.watchAd, controls.notEnoughCoins.message, message);
}

// ---- creation and start ----

void HomeScript::awake() {
    if (!instance) instance = this;
    Screen::setKeepAwake(true);
    if (const Ref<Text>& version = controls.settings.version)
        version->text = "V " + Application::version();
}

void HomeScript::start() {
    // Everything a start writes is one transaction: a first run cut short by a crash is not a
    // first run done without its coins or its default skin.
    PrefsBatch together;
    buildCharacterLists();
    buildStrikerList();
    storedKeyStep();

    PlayerName = Prefs::getString(RM::PlayerName);
    fillProfilePanel();
    if (const Ref<UiImage>& picture = controls.vsComputer.picture)
        picture->sprite =
            MatchAssets::entry(characters, Prefs::getInt(RM::CurrentSelectedPlayer), "characters");

    showRateUsPrompts();
    show(SettingButton, true);
    registerControls();
    showSettingPictures();
    refreshPlayerCard();
    showFee(kVsComputerFee);
    keepForMatch();
    Resources::releaseUnusedAssets();
}

void HomeScript::storedKeyStep() {
    if (Prefs::getInt(RM::IsGameLoadedFirst) == 0) {
        Prefs::setString(RM::BG_MUSIC, "ON");
        Prefs::setString(RM::SOUND_EFFECT, "ON");
        Prefs::setString(RM::VIBRATE, "ON");
        Prefs::setInt(RM::IsGameLoadedFirst, 1);
        Prefs::setInt(RM::Coins, kFirstRunCoins);
        Prefs::setInt(RM::IS_RATE_SHOW, 0);
        Prefs::setInt(RM::FirstRateUsShow, 0);
        Prefs::setString(RM::PlayerName, guestName());
        Prefs::setInt(RM::CurrentSelectedPlayer, 0);
        Prefs::setInt(RM::CurrentSelectedPlayer2, 1);
        show(profilePanel, true);
        initialiseStrikerShop();
        return;
    }
    rewriteString(RM::VIBRATE);
    rewriteString(RM::SOUND_EFFECT);
    rewriteString(RM::BG_MUSIC);
    // A negative balance (a damaged or edited store) is written back as 0.
    Prefs::setInt(RM::Coins, CoinPurse::balance());
    rewriteInt(RM::IS_RATE_SHOW);
    rewriteInt(RM::FirstRateUsShow);
    rewriteString(RM::PlayerName);
    rewriteInt(RM::CurrentSelectedPlayer);
    Prefs::setInt(RM::CurrentSelectedPlayer2, 1);
    rewriteInt(RM::CurrentSelectedStriker);
    CheckPlayerlock();
}

namespace {

void bind(const Ref<Button>& button, std::function<void()> action) {
    if (button)
        button->onClick.addListener(std::move(action));
    else
        Log::warning("home screen: a control of the scene is missing");
}

Ref<Button> buttonOf(const Ref<GameObject>& o) {
    return Ref<Button>(o ? o->getComponent<Button>() : nullptr);
}

/// A press that opens or closes a panel with a sound.
struct PanelToggle {
    Ref<Button> button;
    const char* sound;
    Ref<GameObject> panel;
    bool on;
};

}  // namespace

void HomeScript::registerControls() {
    if (coinText) coinText->text = FormatNumber(CoinPurse::balance());
    const HomeControls& c = controls;
    const std::pair<Ref<Button>, void (HomeScript::*)()> operations[] = {
        {buttonOf(SettingButton), &HomeScript::onSettingButtonClicked},
        {c.settings.close, &HomeScript::onCloseButtonClicked},
        {c.settings.share, &HomeScript::OnShareButtonClick},
        {c.settings.privacy, &HomeScript::onPrivacyButtonClicked},
        {c.settings.rateUs, &HomeScript::onRateUsBtnClicked},
        {buttonOf(userProfileButton), &HomeScript::onClickOfuserProfileButton},
        {c.profile.save, &HomeScript::OnSavePlayerName},
        {c.profile.close, &HomeScript::onCloseButtonClicked},
        {buttonOf(vsComputerButton), &HomeScript::onVSCompButtonClicked},
        {c.vsComputer.play, &HomeScript::onPlayWithCompButtonClicked},
        {buttonOf(vsPlayerButton), &HomeScript::onVSPlayerButtonClicked},
        {c.vsPlayer.play, &HomeScript::onPlayWithPlayerButtonClicked},
        {c.notEnoughCoins.watchAd, &HomeScript::watchAdAndgetMorecoins},
        {c.rateUs.rate, &HomeScript::onRateUsBtnClicked},
        {c.rateUs.later, &HomeScript::onCloseButtonClicked},
        {c.update.hardUpdate, &HomeScript::onRateUsBtnClicked},
        {c.update.later, &HomeScript::onCloseButtonClicked},
        {c.update.softUpdate, &HomeScript::onRateUsBtnClicked},
        {c.exit.yes, &HomeScript::onYesButtonClickedOnExitPanel},
        {c.exit.no, &HomeScript::onNoButtonClickedOnExitPanel},
    };
    for (const auto& [button, operation] : operations)
        bind(button, [self = Ref<HomeScript>(this), operation = operation] {
            if (self) (self.get()->*operation)();
        });

    const PanelToggle toggles[] = {
        {c.profile.chooseCharacter, "PanelSound", characterPanel, true},
        {c.characterClose, "ButtonClick", characterPanel, false},
        {buttonOf(strikerSkinButton), "ButtonClick", strikerSkinPanel, true},
        {c.shopClose, "ButtonClick", strikerSkinPanel, false},
        {c.moreGamesClose, "ButtonClick", moreGamesPanel, false},
        {c.vsPlayer.player1.chooseCharacter, "PanelSound", characterPanel, true},
        {c.vsPlayer.player2.chooseCharacter, "PanelSound", characterPanelforP2, true},
        {c.character2Close, "ButtonClick", characterPanelforP2, false},
    };
    for (const PanelToggle& t : toggles)
        bind(t.button, [t] {
            playSound(t.sound);
            show(t.panel, t.on);
        });
    bind(buttonOf(moreGamesButton), [panel = moreGamesPanel] {
        if (MoreGames* games = MoreGames::live()) games->ImageSetup();
        playSound("ButtonClick");
        show(panel, true);
    });
    bind(c.notEnoughCoins.close, [panel = notEnoughCoinsPanel] { show(panel, false); });
}

// ---- engine steps ----

void HomeScript::update() {
    clearNameWarnings();
    refreshPlayerCard();
}

void HomeScript::fixedUpdate() {
    if (!Input::getKey("back") || shown(ExitPanel) || exitPending_) return;
    if (!Device::networkReachable()) {
        show(ExitPanel, true);
        return;
    }
    // One pending task however long the key is held, so one press never shows two ads.
    exitPending_ = true;
    after(kInterstitialLeadSeconds, [this] {
        exitPending_ = false;
        if (HomeAds* ads = HomeAds::live())
            ads->showHomeInterstitial(HomeInterstitial::GameBack, true);
        show(ExitPanel, true);
    });
}

void HomeScript::onApplicationPause(bool) {
    Prefs::setInt(RM::ShowAppUpdate, 0);
}

void HomeScript::onApplicationQuit() {
    Prefs::setInt(RM::ShowAppUpdate, 0);
}

void HomeScript::onDestroy() {
    keepForMatch();
    Resources::releaseUnusedAssets();
}

void HomeScript::keepForMatch() const {
    if (instance.get() != this) return;
    MatchAssets& kept = MatchAssets::current();
    if (!characters.empty()) kept.characters = characters;
    if (!characters2.empty()) kept.characters2 = characters2;
    if (!strikers.empty()) kept.strikers = strikers;
    kept.matchPrize = matchPrize;
}

void HomeScript::refreshPlayerCard() {
    const int player = Prefs::getInt(RM::CurrentSelectedPlayer);
    const std::string name = Prefs::getString(RM::PlayerName);
    if (cardDrawn_ && player == cardPlayer_ && name == cardName_) return;
    cardDrawn_ = true;
    cardPlayer_ = player;
    cardName_ = name;
    if (homeAvatar) homeAvatar->sprite = MatchAssets::entry(characters, player, "characters");
    if (homeName) homeName->text = shownName(name);
}

// ---- the match panels ----

void HomeScript::onVSCompButtonClicked() {
    if (matchPanels) matchPanels->openVsComputer();
}
void HomeScript::onPlayWithCompButtonClicked() {
    if (matchPanels) matchPanels->playVsComputer();
}
void HomeScript::onWatchAdWithPlayButton() {
    if (matchPanels) matchPanels->watchAdAndPlay();
}
void HomeScript::refuseWatchAdAndPlay(const std::string& message) {
    if (matchPanels) matchPanels->refuseWatchAdAndPlay(message);
}
void HomeScript::onVSPlayerButtonClicked() {
    if (matchPanels) matchPanels->openVsPlayer();
}
void HomeScript::onPlayWithPlayerButtonClicked() {
    if (matchPanels) matchPanels->playVsPlayer();
}
void HomeScript::onBackButtonClicked() {
    if (matchPanels) matchPanels->back();
}

void HomeScript::showFee(int fee) {
    for (const Ref<Text>& label : feeLabels)
        if (label) label->text = FormatNumber(fee);
}

// ---- inspection ----

void HomeScript::inspect(Inspector& in) {
    in.field("instance", instance);
    in.field("SettingPanel", SettingPanel);
    in.field("rateusPanel", rateusPanel);
    in.field("updateAppPanel", updateAppPanel);
    in.field("ExitPanel", ExitPanel);
    in.field("playWithCompPanel", playWithCompPanel);
    in.field("playWithPlayerPanel", playWithPlayerPanel);
    in.field("profilePanel", profilePanel);
    in.field("characterPanel", characterPanel);
    in.field("characterPanelforP2", characterPanelforP2);
    in.field("strikerSkinPanel", strikerSkinPanel);
    in.field("notEnoughCoinsPanel", notEnoughCoinsPanel);
    in.field("moreGamesPanel", moreGamesPanel);
    in.field("SettingButton", SettingButton);
    in.field("vsPlayerButton", vsPlayerButton);
    in.field("vsComputerButton", vsComputerButton);
    in.field("userProfileButton", userProfileButton);
    in.field("strikerSkinButton", strikerSkinButton);
    in.field("moreGamesButton", moreGamesButton);
    in.field("coinText", coinText);
    in.field("PlayerName", PlayerName);
    in.field("contentSceneObj", contentSceneObj);
    in.field("contentChildPrefab", contentChildPrefab);
    in.field("contentChildCount", contentChildCount);
    in.field("contentSceneObj2", contentSceneObj2);
    in.field("contentChildPrefab2", contentChildPrefab2);
    in.field("contentChildCount2", contentChildCount2);
    in.field("StrikercontentObj", StrikercontentObj);
    in.field("contentChildOfStriker", contentChildOfStriker);
    in.field("contentChildOfStrikerCount", contentChildOfStrikerCount);
    auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p ? p->name() : std::string());
        return out;
    };
    std::vector<std::string> c = names(characters), c2 = names(characters2), s = names(strikers),
                             sprites = names(settingSprites);
    in.field("characters", c);
    in.field("characters2", c2);
    in.field("strikers", s);
    in.field("settingSprites", sprites);
    std::vector<int> prices(strikerSkinPrice.begin(), strikerSkinPrice.end());
    in.field("strikerSkinPrice", prices);
    in.field("inum", inum);
    in.field("matchPrize", matchPrize);
    in.field("homeAvatar", homeAvatar);
    in.field("homeName", homeName);

    auto withInt = [](auto run) {
        return [run](const Arg& a) {
            if (auto* n = std::get_if<double>(&a)) run(int(*n));
        };
    };
    in.operation("onCloseButtonClicked", [this] { onCloseButtonClicked(); });
    in.operation("onVSCompButtonClicked", [this] { onVSCompButtonClicked(); });
    in.operation("onPlayWithCompButtonClicked", [this] { onPlayWithCompButtonClicked(); });
    in.operation("onWatchAdWithPlayButton", [this] { onWatchAdWithPlayButton(); });
    in.operation("onVSPlayerButtonClicked", [this] { onVSPlayerButtonClicked(); });
    in.operation("onPlayWithPlayerButtonClicked", [this] { onPlayWithPlayerButtonClicked(); });
    in.operation("onBackButtonClicked", [this] { onBackButtonClicked(); });
    in.operation("onYesButtonClickedOnExitPanel", [this] { onYesButtonClickedOnExitPanel(); });
    in.operation("onNoButtonClickedOnExitPanel", [this] { onNoButtonClickedOnExitPanel(); });
    in.operation("OnShareButtonClick", [this] { OnShareButtonClick(); });
    in.operation("onPrivacyButtonClicked", [this] { onPrivacyButtonClicked(); });
    in.operation("onRateUsBtnClicked", [this] { onRateUsBtnClicked(); });
    in.operation("getMoreCoin", [this] { getMoreCoin(); });
    in.operation("onClickOfuserProfileButton", [this] { onClickOfuserProfileButton(); });
    in.operation("OnSavePlayerName", [this] { OnSavePlayerName(); });
    in.operation("onUsePlayerBtnClk", withInt([this](int i) { onUsePlayerBtnClk(i); }));
    in.operation("onUsePlayer2BtnClk", withInt([this](int i) { onUsePlayer2BtnClk(i); }));
    in.operation("onCloseButtonClickedOnCharacterPanel",
                 [this] { onCloseButtonClickedOnCharacterPanel(); });
    in.operation("onPurchaseStrikerBtnClk", withInt([this](int i) { onPurchaseStrikerBtnClk(i); }));
    in.operation("onUseStrikerBtnClk", withInt([this](int i) { onUseStrikerBtnClk(i); }));
    in.operation("CheckPlayerlock", [this] { CheckPlayerlock(); });
    in.operation("watchAdAndgetMorecoins", [this] { watchAdAndgetMorecoins(); });
    in.operation("onSettingButtonClicked", [this] { onSettingButtonClicked(); });
    // The settings toggle is named by its button ("Sound", "Vibrate") inside the settings panel.
    in.operation("OnAllSettingButtonClick", [this](const Arg& a) {
        auto* name = std::get_if<std::string>(&a);
        const SettingsView& panel = controls.settings;
        for (const Ref<Button>& button :
             {panel.sound, panel.vibrate, panel.share, panel.privacy, panel.rateUs})
            if (name && button && button->gameObject().name() == *name) {
                OnAllSettingButtonClick(*button);
                return;
            }
    });
    in.operation("FormatNumber", [](const Arg& a) {
        if (auto* n = std::get_if<double>(&a)) (void)FormatNumber(int(*n));
    });
    in.operation("reverseFormatNumber", [this](const Arg& a) {
        if (auto* text = std::get_if<std::string>(&a)) (void)reverseFormatNumber(*text);
    });
}

}  // namespace ts
