/*
 * Drives the home screen from scene start until it is destroyed. start builds the lists, settles
 * the stored keys, wires the buttons and draws the first state; update then keeps the player card
 * and the name warnings current, and fixedUpdate watches the back key. Many presses are passed on
 * to parts such as matchPanels, shop, profile and settings, each through a reference that may be
 * empty. Prefs holds what lasts between runs, while keepForMatch copies the pictures and the stake
 * into MatchAssets.
 */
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
#include "home/profile_panel.h"
#include "home/resource_manager.h"
#include "home/settings_panel.h"
#include "home/striker_shop.h"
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

// Stores whatever the read returned, so a key that was missing ends up written with the value
// getInt gives for it.
void rewriteInt(std::string_view key) {
    Prefs::setInt(key, Prefs::getInt(key));
}

void rewriteString(std::string_view key) {
    Prefs::setString(key, Prefs::getString(key));
}

}  // namespace

// Claimed by the first awake that finds it empty. keepForMatch compares it with this, so a second
// screen alive at the same time does not overwrite what is kept for the match.
Ref<HomeScript> HomeScript::instance;

std::string HomeScript::FormatNumber(int n) {
    return coin_text::format(n);
}

int HomeScript::reverseFormatNumber(std::string_view value) {
    // parse throws on text it refuses, before the assignment, so lastParsedCoins keeps its last
    // good value.
    lastParsedCoins = coin_text::parse(value);
    return lastParsedCoins;
}

// ---- helpers ----

void HomeScript::refuseBriefly(Ref<Button> button, Ref<Text> label, const std::string& message,
                               std::function<void()> then) {
    // The button is disabled for the whole wait, so repeated presses cannot stack up refusals,
    // each with its own follow-up.
    if (button) button->interactable = false;
    if (label) label->text = message;
    // Both references are copied into the task and tested when it fires. The callback comes last,
    // once the button and label are restored, because it may load another scene, as the one from
    // refuseWatchAdAndPlay does.
    Timer::Schedule(*this, kRefusalSeconds, [button, label, then = std::move(then)] {
        if (button) button->interactable = true;
        if (label) label->text.clear();
        if (then) then();
    });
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
    if (pickers) pickers->buildLists();
    if (shop) shop->buildList();
    // This has to come before the reads below: on a first run it is what gives the name, the
    // selected picture, the coins and the match counter used by showRateUsPrompts their values.
    storedKeyStep();

    PlayerName = Prefs::getString(RM::PlayerName);
    if (profile) profile->fill();
    if (const Ref<UiImage>& picture = controls.vsComputer.picture)
        picture->sprite =
            MatchAssets::entry(characters, Prefs::getInt(RM::CurrentSelectedPlayer), "characters");

    showRateUsPrompts();
    show(SettingButton, true);
    registerControls();
    if (settings) settings->showSwitches();
    refreshPlayerCard();
    showFee(kVsComputerFee);
    // Fills MatchAssets before any panel is opened; openVsComputer calls it again after setting
    // the stake.
    keepForMatch();
    Resources::releaseUnusedAssets();
}

void HomeScript::storedKeyStep() {
    // 0 means the first-run values have not been stored yet. The flag is written along with them
    // inside start's batch, so it cannot be saved without them.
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
        if (shop) shop->firstRun();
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
    // Player two goes back to entry 1 on each start, while player one's choice above is kept.
    Prefs::setInt(RM::CurrentSelectedPlayer2, 1);
    rewriteInt(RM::CurrentSelectedStriker);
    if (shop) shop->showOwnership();
}

namespace {

// A missing button costs a warning and its own action; the remaining controls are still wired.
void bind(const Ref<Button>& button, std::function<void()> action) {
    if (button)
        button->onClick.addListener(std::move(action));
    else
        Log::warning("home screen: a control of the scene is missing");
}

// A missing object, or one without a Button, gives an empty Ref, which bind then reports.
Ref<Button> buttonOf(const Ref<GameObject>& o) {
    return Ref<Button>(o ? o->getComponent<Button>() : nullptr);
}

/// A press that runs `operation` on the screen's part `part`, while both are there.
template <class Part>
void bindTo(const Ref<Button>& button, const Ref<Part>& part, void (Part::*operation)()) {
    // The Ref is captured by value and tested at each press, so a part that was not set, or has
    // gone since, makes the press do nothing.
    bind(button, [part, operation] {
        if (part) (part.get()->*operation)();
    });
}

/// A press that opens or closes a panel with a sound.
struct PanelToggle {
    Ref<Button> button;
    // Only the pointer is copied into the listener, which uses it long after registerControls has
    // returned, so it must point to static text such as a literal.
    const char* sound;
    Ref<GameObject> panel;
    bool on;
};

}  // namespace

// Listeners are added without removing earlier ones, so this must run once per screen, as it does
// from start; a second call would make one press act twice.
void HomeScript::registerControls() {
    if (coinText) coinText->text = FormatNumber(CoinPurse::balance());
    const HomeControls& c = controls;
    // onCloseButtonClicked is on four rows and finds out for itself which panel is open. Wiring
    // another panel's close button to it therefore also needs a branch in that method.
    const std::pair<Ref<Button>, void (HomeScript::*)()> operations[] = {
        {c.settings.close, &HomeScript::onCloseButtonClicked},
        {c.settings.share, &HomeScript::OnShareButtonClick},
        {c.settings.privacy, &HomeScript::onPrivacyButtonClicked},
        {c.settings.rateUs, &HomeScript::onRateUsBtnClicked},
        {c.profile.close, &HomeScript::onCloseButtonClicked},
        {buttonOf(vsComputerButton), &HomeScript::onVSCompButtonClicked},
        {c.vsComputer.play, &HomeScript::onPlayWithCompButtonClicked},
        {buttonOf(vsPlayerButton), &HomeScript::onVSPlayerButtonClicked},
        {c.vsPlayer.play, &HomeScript::onPlayWithPlayerButtonClicked},
        {c.rateUs.rate, &HomeScript::onRateUsBtnClicked},
        {c.rateUs.later, &HomeScript::onCloseButtonClicked},
        {c.update.hardUpdate, &HomeScript::onRateUsBtnClicked},
        {c.update.later, &HomeScript::onCloseButtonClicked},
        {c.update.softUpdate, &HomeScript::onRateUsBtnClicked},
        {c.exit.yes, &HomeScript::onYesButtonClickedOnExitPanel},
        {c.exit.no, &HomeScript::onNoButtonClickedOnExitPanel},
    };
    for (const auto& [button, operation] : operations)
        bindTo(button, Ref<HomeScript>(this), operation);
    bindTo(buttonOf(SettingButton), settings, &SettingsPanel::open);
    bindTo(buttonOf(userProfileButton), profile, &ProfilePanel::open);
    bindTo(c.profile.save, profile, &ProfilePanel::saveName);
    bindTo(c.notEnoughCoins.watchAd, shop, &StrikerShop::watchAdForCoins);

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
    // Each listener copies its row, because the table is a local array that is gone when this
    // method returns.
    for (const PanelToggle& t : toggles)
        bind(t.button, [t] {
            playSound(t.sound);
            show(t.panel, t.on);
        });
    // ImageSetup is called before the panel is shown; with no live MoreGames the panel opens all
    // the same.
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

// Focus alone clears a warning, before any text is typed. The two match names share one warning,
// so focus on either field clears it.
void HomeScript::clearNameWarnings() {
    auto focused = [](const Ref<InputField>& field) { return field && field->isFocused(); };
    auto clear = [](const Ref<Text>& warning) {
        if (warning) warning->text.clear();
    };
    if (focused(controls.profile.nameField)) clear(controls.profile.warning);
    if (focused(controls.vsPlayer.player1.name) || focused(controls.vsPlayer.player2.name))
        clear(controls.vsPlayer.warning);
}

void HomeScript::fixedUpdate() {
    // Two guards cover a held key: ExitPanel once it is shown, and exitPending_ for the second
    // before that. The task below exchanges one for the other in a single run, so no step falls
    // between them.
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

// The argument is ignored, so both of its values reset the mark that onCloseButtonClicked stores
// when the update panel is dismissed.
void HomeScript::onApplicationPause(bool) {
    Prefs::setInt(RM::ShowAppUpdate, 0);
}

void HomeScript::onApplicationQuit() {
    Prefs::setInt(RM::ShowAppUpdate, 0);
}

void HomeScript::onDestroy() {
    // The pictures are handed over before the release, so that MatchAssets already refers to them
    // when unused assets are dropped.
    keepForMatch();
    Resources::releaseUnusedAssets();
}

void HomeScript::keepForMatch() const {
    if (instance.get() != this) return;
    MatchAssets& kept = MatchAssets::current();
    // An empty list does not replace a kept one, so a screen without pictures leaves the earlier
    // ones for the match. The stake is copied in either case.
    if (!characters.empty()) kept.characters = characters;
    if (!characters2.empty()) kept.characters2 = characters2;
    if (!strikers.empty()) kept.strikers = strikers;
    kept.matchPrize = matchPrize;
}

void HomeScript::refreshPlayerCard() {
    const int player = Prefs::getInt(RM::CurrentSelectedPlayer);
    const std::string name = Prefs::getString(RM::PlayerName);
    // update calls this continually, so it returns early unless the stored choice or name differs
    // from what was last drawn. Comparing stored values means a change made by another part shows
    // on the next update. cardDrawn_ forces the first drawing, when player 0 with an empty name
    // could equal the initial fields.
    if (cardDrawn_ && player == cardPlayer_ && name == cardName_) return;
    cardDrawn_ = true;
    cardPlayer_ = player;
    cardName_ = name;
    if (homeAvatar) homeAvatar->sprite = MatchAssets::entry(characters, player, "characters");
    if (homeName) homeName->text = shownName(name);
}

// ---- the match panels ----

void HomeScript::onVSCompButtonClicked() {
    // This and the six operations after it pass the press to matchPanels, which holds the match
    // latch, and do nothing without it.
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

// FormatNumber cuts digits off, so for a large fee the labels can show slightly less than the
// amount charged.
void HomeScript::showFee(int fee) {
    for (const Ref<Text>& label : feeLabels)
        if (label) label->text = FormatNumber(fee);
}

}  // namespace ts
