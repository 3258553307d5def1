#include "home/home_script.h"

#include <utility>

#include "base/timer.h"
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
#include "platform/member_table.h"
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
    lastParsedCoins = coin_text::parse(value);
    return lastParsedCoins;
}

// ---- helpers ----

void HomeScript::refuseBriefly(Ref<Button> button, Ref<Text> label, const std::string& message,
                               std::function<void()> then) {
    if (button) button->interactable = false;
    if (label) label->text = message;
    Timer::Schedule(*this, kRefusalSeconds, [button, label, then = std::move(then)] {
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
    Timer::Schedule(*this, kInterstitialLeadSeconds, [this] {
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
    using M = MemberTable<HomeScript>;
    static const M members{
        {"instance", &HomeScript::instance},
        {"SettingPanel", &HomeScript::SettingPanel},
        {"rateusPanel", &HomeScript::rateusPanel},
        {"updateAppPanel", &HomeScript::updateAppPanel},
        {"ExitPanel", &HomeScript::ExitPanel},
        {"playWithCompPanel", &HomeScript::playWithCompPanel},
        {"playWithPlayerPanel", &HomeScript::playWithPlayerPanel},
        {"profilePanel", &HomeScript::profilePanel},
        {"characterPanel", &HomeScript::characterPanel},
        {"characterPanelforP2", &HomeScript::characterPanelforP2},
        {"strikerSkinPanel", &HomeScript::strikerSkinPanel},
        {"notEnoughCoinsPanel", &HomeScript::notEnoughCoinsPanel},
        {"moreGamesPanel", &HomeScript::moreGamesPanel},
        {"SettingButton", &HomeScript::SettingButton},
        {"vsPlayerButton", &HomeScript::vsPlayerButton},
        {"vsComputerButton", &HomeScript::vsComputerButton},
        {"userProfileButton", &HomeScript::userProfileButton},
        {"strikerSkinButton", &HomeScript::strikerSkinButton},
        {"moreGamesButton", &HomeScript::moreGamesButton},
        {"coinText", &HomeScript::coinText},
        {"PlayerName", &HomeScript::PlayerName},
        {"contentSceneObj", &HomeScript::contentSceneObj},
        {"contentChildPrefab", &HomeScript::contentChildPrefab},
        {"contentChildCount", &HomeScript::contentChildCount},
        {"contentSceneObj2", &HomeScript::contentSceneObj2},
        {"contentChildPrefab2", &HomeScript::contentChildPrefab2},
        {"contentChildCount2", &HomeScript::contentChildCount2},
        {"StrikercontentObj", &HomeScript::StrikercontentObj},
        {"contentChildOfStriker", &HomeScript::contentChildOfStriker},
        {"contentChildOfStrikerCount", &HomeScript::contentChildOfStrikerCount},
        M::derived("characters", [](const HomeScript& h) { return namesOf(h.characters); }),
        M::derived("characters2", [](const HomeScript& h) { return namesOf(h.characters2); }),
        M::derived("strikers", [](const HomeScript& h) { return namesOf(h.strikers); }),
        M::derived("settingSprites", [](const HomeScript& h) { return namesOf(h.settingSprites); }),
        M::derived("strikerSkinPrice",
                   [](const HomeScript& h) {
                       return std::vector<int>(h.strikerSkinPrice.begin(),
                                               h.strikerSkinPrice.end());
                   }),
        {"inum", &HomeScript::lastParsedCoins},
        {"matchPrize", &HomeScript::matchPrize},
        {"homeAvatar", &HomeScript::homeAvatar},
        {"homeName", &HomeScript::homeName},
        {"onCloseButtonClicked", &HomeScript::onCloseButtonClicked},
        {"onVSCompButtonClicked", &HomeScript::onVSCompButtonClicked},
        {"onPlayWithCompButtonClicked", &HomeScript::onPlayWithCompButtonClicked},
        {"onWatchAdWithPlayButton", &HomeScript::onWatchAdWithPlayButton},
        {"onVSPlayerButtonClicked", &HomeScript::onVSPlayerButtonClicked},
        {"onPlayWithPlayerButtonClicked", &HomeScript::onPlayWithPlayerButtonClicked},
        {"onBackButtonClicked", &HomeScript::onBackButtonClicked},
        {"onYesButtonClickedOnExitPanel", &HomeScript::onYesButtonClickedOnExitPanel},
        {"onNoButtonClickedOnExitPanel", &HomeScript::onNoButtonClickedOnExitPanel},
        {"OnShareButtonClick", &HomeScript::OnShareButtonClick},
        {"onPrivacyButtonClicked", &HomeScript::onPrivacyButtonClicked},
        {"onRateUsBtnClicked", &HomeScript::onRateUsBtnClicked},
        {"getMoreCoin", &HomeScript::getMoreCoin},
        {"onClickOfuserProfileButton", &HomeScript::onClickOfuserProfileButton},
        {"OnSavePlayerName", &HomeScript::OnSavePlayerName},
        {"onUsePlayerBtnClk", &HomeScript::onUsePlayerBtnClk},
        {"onUsePlayer2BtnClk", &HomeScript::onUsePlayer2BtnClk},
        {"onCloseButtonClickedOnCharacterPanel", &HomeScript::onCloseButtonClickedOnCharacterPanel},
        {"onPurchaseStrikerBtnClk", &HomeScript::onPurchaseStrikerBtnClk},
        {"onUseStrikerBtnClk", &HomeScript::onUseStrikerBtnClk},
        {"CheckPlayerlock", &HomeScript::CheckPlayerlock},
        {"watchAdAndgetMorecoins", &HomeScript::watchAdAndgetMorecoins},
        {"onSettingButtonClicked", &HomeScript::onSettingButtonClicked},
        // The settings toggle is named by its button ("Sound", "Vibrate") inside the settings
        // panel.
        M::operation("OnAllSettingButtonClick",
                     [](HomeScript& h, const Arg& a) {
                         auto* name = std::get_if<std::string>(&a);
                         const SettingsView& panel = h.controls.settings;
                         for (const Ref<Button>& button : {panel.sound, panel.vibrate, panel.share,
                                                           panel.privacy, panel.rateUs})
                             if (name && button && button->gameObject().name() == *name) {
                                 h.OnAllSettingButtonClick(*button);
                                 return;
                             }
                     }),
        M::operation("FormatNumber",
                     [](HomeScript&, const Arg& a) {
                         if (auto n = argumentAs<int>(a)) (void)FormatNumber(*n);
                     }),
        {"reverseFormatNumber", &HomeScript::reverseFormatNumber},
    };
    members.list(*this, in);
}

}  // namespace ts
