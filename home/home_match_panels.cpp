/*
 * Runs the two panels that lead from the home screen into a match. Opening a panel fills it from
 * Prefs and the screen's picture lists; pressing play checks the fee or the names and hands over
 * to startMatch, which loads the scene. matchStarting_ is the shared latch: once a load is on its
 * way it makes further play presses return early, and it is cleared when loadScene reports
 * failure. Where the coins fall short, the watch-ad button takes the place of play.
 */
#include "home/home_match_panels.h"

#include <utility>

#include "base/scene_names.h"
#include "base/timer.h"
#include "home/coin_purse.h"
#include "home/home_ads.h"
#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/player_names.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

using RM = ResourceManager;
using namespace home_screen;

constexpr float kNoticeSeconds = 2.0f;
constexpr float kInterstitialLeadSeconds = 1.0f;

}  // namespace

void HomeMatchPanels::openVsComputer() {
    if (!home) return;
    HomeScript& h = *home;
    requestBanner();
    playSound("ButtonClick");
    // The stake is set before keepForMatch, which copies it into MatchAssets along with the
    // pictures; in the other order the previous stake would be copied.
    h.matchPrize = HomeScript::kVsComputerFee;
    h.keepForMatch();
    show(h.playWithCompPanel, true);
    const VsComputerView& panel = h.controls.vsComputer;
    if (panel.picture)
        panel.picture->sprite = MatchAssets::entry(
            h.characters, Prefs::getInt(RM::CurrentSelectedPlayer), "characters");
    if (panel.name) panel.name->text = shownName(Prefs::getString(RM::PlayerName));
    if (panel.playFee) panel.playFee->text = HomeScript::FormatNumber(h.matchPrize);
    h.showFee(h.matchPrize);
    // An earlier visit may have ended with the watch-ad button in place of play, so each opening
    // puts the pair back.
    show(panel.play, true);
    show(panel.watchAdAndPlay, false);
}

void HomeMatchPanels::playVsComputer() {
    if (matchStarting_ || !home) return;
    hideBanner();
    playSound("ButtonClick");
    // A refused charge leaves matchStarting_ false, so play can be pressed again while the notice
    // is up.
    if (!CoinPurse::charge(home->matchPrize)) {
        const VsComputerView& panel = home->controls.vsComputer;
        show(panel.notEnoughCoins, true);
        // The view is copied into the task, which runs two seconds later, and show tests each
        // reference before using it.
        Timer::Schedule(*this, kNoticeSeconds, [panel] {
            show(panel.play, false);
            show(panel.notEnoughCoins, false);
            show(panel.watchAdAndPlay, true);
        });
        return;
    }
    if (home->coinText) home->coinText->text = HomeScript::FormatNumber(CoinPurse::balance());
    startMatch(scenes::vsComputer);
}

void HomeMatchPanels::watchAdAndPlay() {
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

void HomeMatchPanels::refuseWatchAdAndPlay(const std::string& message) {
    if (!home) return;
    // The match starts when the message goes: no other press may start (or pay for) one first.
    matchStarting_ = true;
    const VsComputerView& panel = home->controls.vsComputer;
    // refuseBriefly schedules its task on the HomeScript, not on this object, so the callback
    // holds a Ref to this object and tests it before touching matchStarting_. A load that fails
    // lets the next press through.
    home->refuseBriefly(panel.watchAdAndPlay, panel.message, message, [self = Ref(*this)] {
        if (self && !SceneManager::loadScene(scenes::vsComputer)) self->matchStarting_ = false;
    });
}

void HomeMatchPanels::openVsPlayer() {
    if (!home) return;
    HomeScript& h = *home;
    requestBanner();
    playSound("ButtonClick");
    // The second player's stored name is replaced on each opening, so one typed for an earlier
    // match does not carry over; the field below is filled from the new value.
    Prefs::setString(RM::Player2Name, guestName());
    show(h.playWithPlayerPanel, true);
    const VsPlayerView& panel = h.controls.vsPlayer;
    if (panel.player1.picture)
        panel.player1.picture->sprite = MatchAssets::entry(
            h.characters, Prefs::getInt(RM::CurrentSelectedPlayer), "characters");
    if (panel.player2.picture)
        panel.player2.picture->sprite = MatchAssets::entry(h.characters2, 1, "characters2");
    if (panel.player1.name) panel.player1.name->setText(Prefs::getString(RM::PlayerName));
    if (panel.player2.name) panel.player2.name->setText(Prefs::getString(RM::Player2Name));
}

void HomeMatchPanels::playVsPlayer() {
    if (matchStarting_ || !home) return;
    hideBanner();
    playSound("ButtonClick");
    const VsPlayerView& panel = home->controls.vsPlayer;
    InputField* name1 = panel.player1.name.get();
    InputField* name2 = panel.player2.name.get();
    // A missing field is treated like an empty name. matchStarting_ is still false here, so the
    // next press is checked afresh.
    if (!name1 || !name2 || name1->text().empty() || name2->text().empty()) {
        if (panel.warning) panel.warning->text = "Please Enter Name...";
        return;
    }
    {
        // The batch closes at the end of this block, so both names are written together before the
        // match load begins.
        PrefsBatch names;
        Prefs::setString(RM::PlayerName, name1->text());
        Prefs::setString(RM::Player2Name, name2->text());
    }
    startMatch(scenes::vsPlayer);
}

void HomeMatchPanels::startMatch(std::string_view scene) {
    // The latch is set before the delay, so presses during that second can neither schedule
    // another load nor, in playVsComputer, charge the fee again.
    matchStarting_ = true;
    if (!Device::networkReachable()) {
        if (!SceneManager::loadScene(scene)) matchStarting_ = false;
        return;
    }
    // The task keeps the string_view, not a copy of its text, so the caller must pass a name that
    // is still alive a second later.
    Timer::Schedule(*this, kInterstitialLeadSeconds, [this, scene] {
        if (HomeAds* ads = HomeAds::live())
            ads->showHomeInterstitial(HomeInterstitial::SettingClose, false);
        if (!SceneManager::loadScene(scene)) matchStarting_ = false;
    });
}

void HomeMatchPanels::back() {
    if (!home) return;
    hideBanner();
    playSound("ButtonClick");
    // One press closes one panel, the computer panel first if both are open.
    if (shown(home->playWithCompPanel)) {
        show(home->playWithCompPanel, false);
    } else if (shown(home->playWithPlayerPanel)) {
        show(home->playWithPlayerPanel, false);
    }
}

void HomeMatchPanels::inspect(Inspector& in) {
    static const MemberTable<HomeMatchPanels> members{
        {"home", &HomeMatchPanels::home},
    };
    members.list(*this, in);
}

}  // namespace ts
