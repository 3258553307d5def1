#include "home/home_script.h"

#include <utility>

#include "home/coin_purse.h"
#include "home/coin_text.h"
#include "home/home_ads.h"
#include "home/home_share.h"
#include "home/more_games.h"
#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

using RM = ResourceManager;

constexpr int kCoinAdReward = 200;
constexpr int kFirstRunCoins = 2000;
constexpr int kVsComputerFee = 200;
constexpr float kNoticeSeconds = 2.0f;
constexpr float kRefusalSeconds = 1.5f;
constexpr float kInterstitialLeadSeconds = 1.0f;
/// Launch counts at which the rate-us prompt comes up once.
constexpr int kRateUsLaunchEvery = 5;
/// Finished-match counts (odd, up to this) at which the rate-us prompt comes up.
constexpr int kRateUsLastMatchCount = 9;
/// A name is cut to this many characters where a label shows it: a stored name of any length
/// must not push the screen's layout apart.
constexpr std::size_t kShownNameLength = 20;

constexpr const char* kVsComputer = "VsComputer";
constexpr const char* kVsPlayer = "VsPlayer";

std::string guestName() {
    return "Guest" + std::to_string(Random::range(10, 999));
}

// The first kShownNameLength characters of a stored name, without control characters (a damaged
// store can hold anything); UTF-8 sequences are kept whole.
std::string shownName(std::string_view name) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t k = 0; k < name.size();) {
        const auto lead = static_cast<unsigned char>(name[k]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (k + length > name.size()) break;
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control) {
            if (characters == kShownNameLength) {
                out += "...";
                break;
            }
            out.append(name.substr(k, length));
            ++characters;
        }
        k += length;
    }
    return out;
}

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

void HomeScript::playSound(const char* name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

bool HomeScript::shown(const Ref<GameObject>& panel) {
    return panel && panel->activeSelf();
}

void HomeScript::show(const Ref<GameObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

namespace {
Routine runAfter(float seconds, std::function<void()> task) {
    co_await WaitForSeconds{seconds};
    task();
}
}  // namespace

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

void HomeScript::refuseWatchAdAndPlay(const std::string& message) {
    // The match starts when the message goes: no other press may start (or pay for) one first.
    matchStarting_ = true;
    refuseBriefly(controls.vsComputer.watchAdAndPlay, controls.vsComputer.message, message, [this] {
        if (!SceneManager::loadScene(kVsComputer)) matchStarting_ = false;
    });
}

void HomeScript::refuseCoinAd(const std::string& message) {
    refuseBriefly(controls.notEnoughCoins.watchAd, controls.notEnoughCoins.message, message);
}

void HomeScript::hideBanner() {
    if (HomeAds* ads = HomeAds::live()) ads->hideBanner();
}

void HomeScript::requestBanner() {
    if (HomeAds* ads = HomeAds::live()) ads->requestBanner();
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

void HomeScript::showRateUsPrompts() {
    if (Prefs::getInt(RM::GameOpenCounter) % kRateUsLaunchEvery == 0 &&
        Prefs::getInt(RM::OpenRateUs) == 0) {
        playSound("PanelSound");
        show(rateusPanel, true);
        Prefs::setInt(RM::OpenRateUs, 1);
    }
    const int matches = Prefs::getInt(RM::FirstRateUsShow);
    if (matches >= 1 && matches <= kRateUsLastMatchCount && matches % 2 == 1) {
        playSound("PanelSound");
        show(rateusPanel, true);
    }
}

void HomeScript::registerControls() {
    const Ref<HomeScript> self(this);
    auto bind = [](const Ref<Button>& button, std::function<void()> action) {
        if (button)
            button->onClick.addListener(std::move(action));
        else
            Log::warning("home screen: a control of the scene is missing");
    };
    auto op = [self](void (HomeScript::*operation)()) {
        return [self, operation] {
            if (self) (self.get()->*operation)();
        };
    };
    auto toggle = [](const char* sound, const Ref<GameObject>& panel, bool on) {
        return [sound, panel, on] {
            playSound(sound);
            show(panel, on);
        };
    };

    auto button = [](const Ref<GameObject>& o) {
        return Ref<Button>(o ? o->getComponent<Button>() : nullptr);
    };
    const HomeControls& c = controls;
    bind(button(SettingButton), op(&HomeScript::onSettingButtonClicked));
    bind(c.settings.close, op(&HomeScript::onCloseButtonClicked));
    bind(c.settings.share, op(&HomeScript::OnShareButtonClick));
    bind(c.settings.privacy, op(&HomeScript::onPrivacyButtonClicked));
    bind(c.settings.rateUs, op(&HomeScript::onRateUsBtnClicked));

    if (coinText) coinText->text = FormatNumber(CoinPurse::balance());

    bind(button(userProfileButton), op(&HomeScript::onClickOfuserProfileButton));
    bind(c.profile.chooseCharacter, toggle("PanelSound", characterPanel, true));
    bind(c.profile.save, op(&HomeScript::OnSavePlayerName));
    bind(c.profile.close, op(&HomeScript::onCloseButtonClicked));
    bind(c.characterClose, toggle("ButtonClick", characterPanel, false));
    bind(button(strikerSkinButton), toggle("ButtonClick", strikerSkinPanel, true));
    bind(c.shopClose, toggle("ButtonClick", strikerSkinPanel, false));
    bind(button(moreGamesButton), [open = toggle("ButtonClick", moreGamesPanel, true)] {
        if (MoreGames* games = MoreGames::live()) games->ImageSetup();
        open();
    });
    bind(c.moreGamesClose, toggle("ButtonClick", moreGamesPanel, false));
    bind(button(vsComputerButton), op(&HomeScript::onVSCompButtonClicked));
    bind(c.vsComputer.play, op(&HomeScript::onPlayWithCompButtonClicked));
    bind(button(vsPlayerButton), op(&HomeScript::onVSPlayerButtonClicked));
    bind(c.vsPlayer.player1.chooseCharacter, toggle("PanelSound", characterPanel, true));
    bind(c.vsPlayer.player2.chooseCharacter, toggle("PanelSound", characterPanelforP2, true));
    bind(c.vsPlayer.play, op(&HomeScript::onPlayWithPlayerButtonClicked));
    bind(c.character2Close, toggle("ButtonClick", characterPanelforP2, false));
    bind(c.notEnoughCoins.watchAd, op(&HomeScript::watchAdAndgetMorecoins));
    bind(c.notEnoughCoins.close, [panel = notEnoughCoinsPanel] { show(panel, false); });
    bind(c.rateUs.rate, op(&HomeScript::onRateUsBtnClicked));
    bind(c.rateUs.later, op(&HomeScript::onCloseButtonClicked));
    bind(c.update.hardUpdate, op(&HomeScript::onRateUsBtnClicked));
    bind(c.update.later, op(&HomeScript::onCloseButtonClicked));
    bind(c.update.softUpdate, op(&HomeScript::onRateUsBtnClicked));
    bind(c.exit.yes, op(&HomeScript::onYesButtonClickedOnExitPanel));
    bind(c.exit.no, op(&HomeScript::onNoButtonClickedOnExitPanel));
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
    requestBanner();
    playSound("ButtonClick");
    matchPrize = kVsComputerFee;
    keepForMatch();
    show(playWithCompPanel, true);
    const VsComputerView& panel = controls.vsComputer;
    if (panel.picture)
        panel.picture->sprite =
            MatchAssets::entry(characters, Prefs::getInt(RM::CurrentSelectedPlayer), "characters");
    if (panel.name) panel.name->text = shownName(Prefs::getString(RM::PlayerName));
    if (panel.playFee) panel.playFee->text = FormatNumber(matchPrize);
    showFee(matchPrize);
    show(panel.play, true);
    show(panel.watchAdAndPlay, false);
}

void HomeScript::showFee(int fee) {
    for (const Ref<Text>& label : feeLabels)
        if (label) label->text = FormatNumber(fee);
}

void HomeScript::onPlayWithCompButtonClicked() {
    if (matchStarting_) return;
    hideBanner();
    playSound("ButtonClick");
    if (!CoinPurse::charge(matchPrize)) {
        const VsComputerView& panel = controls.vsComputer;
        show(panel.notEnoughCoins, true);
        after(kNoticeSeconds, [panel] {
            show(panel.play, false);
            show(panel.notEnoughCoins, false);
            show(panel.watchAdAndPlay, true);
        });
        return;
    }
    if (coinText) coinText->text = FormatNumber(CoinPurse::balance());
    startMatch(kVsComputer);
}

void HomeScript::onWatchAdWithPlayButton() {
    if (matchStarting_) return;
    hideBanner();
    Log::info("Watch Ads and Play!");
    playSound("ButtonClick");
    if (!Device::networkReachable()) {
        refuseWatchAdAndPlay("NO INTERNET CONNECTION.");
        return;
    }
    if (HomeAds* ads = HomeAds::live()) {
        ads->showPlayWithReward();
    } else {
        refuseWatchAdAndPlay("ADS NOT AVAILABLE.");
    }
}

void HomeScript::onVSPlayerButtonClicked() {
    requestBanner();
    playSound("ButtonClick");
    Prefs::setString(RM::Player2Name, guestName());
    show(playWithPlayerPanel, true);
    const VsPlayerView& panel = controls.vsPlayer;
    if (panel.player1.picture)
        panel.player1.picture->sprite =
            MatchAssets::entry(characters, Prefs::getInt(RM::CurrentSelectedPlayer), "characters");
    if (panel.player2.picture)
        panel.player2.picture->sprite = MatchAssets::entry(characters2, 1, "characters2");
    if (panel.player1.name) panel.player1.name->setText(Prefs::getString(RM::PlayerName));
    if (panel.player2.name) panel.player2.name->setText(Prefs::getString(RM::Player2Name));
}

void HomeScript::onPlayWithPlayerButtonClicked() {
    if (matchStarting_) return;
    hideBanner();
    playSound("ButtonClick");
    const VsPlayerView& panel = controls.vsPlayer;
    InputField* name1 = panel.player1.name.get();
    InputField* name2 = panel.player2.name.get();
    if (!name1 || !name2 || name1->text().empty() || name2->text().empty()) {
        if (panel.warning) panel.warning->text = "Please Enter Name...";
        return;
    }
    {
        PrefsBatch names;
        Prefs::setString(RM::PlayerName, name1->text());
        Prefs::setString(RM::Player2Name, name2->text());
    }
    startMatch(kVsPlayer);
}

void HomeScript::startMatch(const char* scene) {
    matchStarting_ = true;
    if (!Device::networkReachable()) {
        if (!SceneManager::loadScene(scene)) matchStarting_ = false;
        return;
    }
    after(kInterstitialLeadSeconds, [this, scene] {
        if (HomeAds* ads = HomeAds::live())
            ads->showHomeInterstitial(HomeInterstitial::SettingClose, false);
        if (!SceneManager::loadScene(scene)) matchStarting_ = false;
    });
}

void HomeScript::onBackButtonClicked() {
    hideBanner();
    playSound("ButtonClick");
    if (shown(playWithCompPanel)) {
        show(playWithCompPanel, false);
    } else if (shown(playWithPlayerPanel)) {
        show(playWithPlayerPanel, false);
    }
}

// ---- exit, prompts and links ----

void HomeScript::onYesButtonClickedOnExitPanel() {
    playSound("ButtonClick");
    if (shown(ExitPanel)) Application::quit();
}

void HomeScript::onNoButtonClickedOnExitPanel() {
    playSound("ButtonClick");
    show(ExitPanel, false);
}

void HomeScript::onCloseButtonClicked() {
    playSound("ButtonClick");
    if (shown(SettingPanel)) {
        show(SettingPanel, false);
        if (Device::networkReachable())
            if (HomeAds* ads = HomeAds::live())
                ads->showHomeInterstitial(HomeInterstitial::SettingClose, true);
    }
    if (shown(profilePanel)) show(profilePanel, false);
    if (shown(rateusPanel)) {
        show(rateusPanel, false);
        Analytics::logCurrentScreen("laterButton", "LaterButton");
        Time::setTimeScale(1);
    }
    if (shown(updateAppPanel)) {
        show(updateAppPanel, false);
        Prefs::setInt(RM::ShowAppUpdate, 1);
    }
}

void HomeScript::onRateUsBtnClicked() {
    Application::openURL(RM::android_rate_URL());
    Analytics::logCurrentScreen("rateusButton", "RateUsButton");
    if (shown(rateusPanel)) {
        Time::setTimeScale(1);
        show(rateusPanel, false);
    }
}

void HomeScript::onPrivacyButtonClicked() {
    playSound("ButtonClick");
    Application::openURL(RM::privacy_URL());
}

void HomeScript::OnShareButtonClick() {
    playSound("ButtonClick");
    if (HomeShare* share = HomeShare::live()) share->OnShareButtonClick();
}

void HomeScript::getMoreCoin() {
    Log::info("gggggggg");
    const int balance = CoinPurse::pay(kCoinAdReward);
    if (coinText) coinText->text = FormatNumber(balance);
    if (shown(notEnoughCoinsPanel)) show(notEnoughCoinsPanel, false);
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
