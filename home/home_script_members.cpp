// What the home screen controller lists for the driver: its own members and, under the names the
// driver's scripts know, those of the panels that run beside it.

#include <string>
#include <vector>

#include "home/home_match_panels.h"
#include "home/home_script.h"
#include "home/profile_panel.h"
#include "home/settings_panel.h"
#include "home/striker_shop.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

using M = MemberTable<HomeScript>;

// The members of the screen's parts, listed under the screen's own names too: the driver's
// scripts reach them there. A part the scene lacks shows empty and takes nothing.
template <class Part, class T>
Member<HomeScript> partField(std::string_view name, Ref<Part> HomeScript::*part, T Part::*field) {
    // Both member pointers are captured by value: `part` picks the component's reference inside
    // the screen and `field` picks the value inside that component. The part is looked up on each
    // access, so a row built before the scene fills in `pickers` or `shop` still reaches the right
    // object, and one row serves different HomeScript objects.
    return M::property(
        name,
        [part, field](const HomeScript& h) {
            const Part* p = (h.*part).get();
            // The getter returns a copy, and T must be default constructible for the missing part.
            // An integer field then reads 0 and a Ref reads null, so a reader cannot tell a
            // missing part from an empty value by this row alone.
            return p ? p->*field : T{};
        },
        [part, field](HomeScript& h, const T& value) {
            // The write lands in the component itself. The screen keeps no second copy of the
            // field that would have to be kept in step.
            if (Part* p = (h.*part).get()) p->*field = value;
        });
}

// The two partOperation overloads are told apart by the type of `run` alone: this one binds part
// methods without parameters, the next one those taking an int. The method must be non-const and
// return void, and a part method that had both forms would make its row ambiguous.
template <class Part>
Member<HomeScript> partOperation(std::string_view name, Ref<Part> HomeScript::*part,
                                 void (Part::*run)()) {
    // The argument parameter is left unnamed because it is ignored, so passing a value to such a
    // row changes nothing.
    return M::operation(name, [part, run](HomeScript& h, const Arg&) {
        if (Part* p = (h.*part).get()) (p->*run)();
    });
}

template <class Part>
Member<HomeScript> partOperation(std::string_view name, Ref<Part> HomeScript::*part,
                                 void (Part::*run)(int)) {
    return M::operation(name, [part, run](HomeScript& h, const Arg& a) {
        // The part is checked first, then the argument. When no int can be taken from the argument
        // the call is dropped instead of falling back to 0, which for the list handlers would be a
        // real item, the first one.
        if (Part* p = (h.*part).get())
            if (auto n = argumentAs<int>(a)) (p->*run)(*n);
    });
}

}  // namespace

// Builds the table of names and hands it over together with this object. The strings are what
// scripts look up, so a C++ member can be renamed freely while its string must stay:
// `lastParsedCoins` is still listed as "inum". A field moved from the screen into a part needs a
// partField row in place of its plain one.
void HomeScript::inspect(Inspector& in) {
    // Built once, on the first call, and then shared by all HomeScript objects. That works because
    // the rows hold only member pointers and lambdas that receive the screen as a parameter; a row
    // that captured `this` would keep pointing at the first screen.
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
        partField("contentSceneObj", &HomeScript::pickers, &CharacterPickers::player1List),
        partField("contentChildPrefab", &HomeScript::pickers, &CharacterPickers::player1Item),
        partField("contentChildCount", &HomeScript::pickers, &CharacterPickers::player1ItemCount),
        partField("contentSceneObj2", &HomeScript::pickers, &CharacterPickers::player2List),
        partField("contentChildPrefab2", &HomeScript::pickers, &CharacterPickers::player2Item),
        partField("contentChildCount2", &HomeScript::pickers, &CharacterPickers::player2ItemCount),
        partField("StrikercontentObj", &HomeScript::shop, &StrikerShop::itemList),
        partField("contentChildOfStriker", &HomeScript::shop, &StrikerShop::itemTemplate),
        partField("contentChildOfStrikerCount", &HomeScript::shop, &StrikerShop::itemCount),
        M::derived("characters", [](const HomeScript& h) { return namesOf(h.characters); }),
        M::derived("characters2", [](const HomeScript& h) { return namesOf(h.characters2); }),
        M::derived("strikers", [](const HomeScript& h) { return namesOf(h.strikers); }),
        M::derived("settingSprites",
                   [](const HomeScript& h) {
                       // Derived rows have a reader and no writer, and they give picture names
                       // instead of the pictures. The empty vector is spelled out because both
                       // branches of the conditional need one common type.
                       return h.settings ? namesOf(h.settings->switchPictures)
                                         : std::vector<std::string>{};
                   }),
        M::derived("strikerSkinPrice",
                   [](const HomeScript& h) {
                       // The prices are copied into a fresh vector, so changing the listed values
                       // does not change what the shop holds.
                       return h.shop
                                  ? std::vector<int>(h.shop->prices.begin(), h.shop->prices.end())
                                  : std::vector<int>{};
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
        partOperation("onClickOfuserProfileButton", &HomeScript::profile, &ProfilePanel::open),
        partOperation("OnSavePlayerName", &HomeScript::profile, &ProfilePanel::saveName),
        partOperation("onUsePlayerBtnClk", &HomeScript::pickers, &CharacterPickers::choosePlayer1),
        partOperation("onUsePlayer2BtnClk", &HomeScript::pickers, &CharacterPickers::choosePlayer2),
        partOperation("onCloseButtonClickedOnCharacterPanel", &HomeScript::pickers,
                      &CharacterPickers::closePlayer1Picker),
        partOperation("onPurchaseStrikerBtnClk", &HomeScript::shop, &StrikerShop::buy),
        partOperation("onUseStrikerBtnClk", &HomeScript::shop, &StrikerShop::use),
        partOperation("CheckPlayerlock", &HomeScript::shop, &StrikerShop::showOwnership),
        partOperation("watchAdAndgetMorecoins", &HomeScript::shop, &StrikerShop::watchAdForCoins),
        partOperation("onSettingButtonClicked", &HomeScript::settings, &SettingsPanel::open),
        // The settings toggle is named by its button ("Sound", "Vibrate") inside the settings
        // panel.
        M::operation(
            "OnAllSettingButtonClick",
            [](HomeScript& h, const Arg& a) {
                // get_if gives null when the argument is not a string; the loop then matches
                // nothing and the operation ends without effect.
                auto* name = std::get_if<std::string>(&a);
                const SettingsView& panel = h.controls.settings;
                // Buttons are matched by the name of their scene object, not by their field. For
                // "Vibrate" the loop passes over buttons with other names and stops at the first
                // object called "Vibrate", so renaming that object in the scene breaks the call.
                for (const Ref<Button>& button :
                     {panel.sound, panel.vibrate, panel.share, panel.privacy, panel.rateUs})
                    if (name && h.settings && button && button->gameObject().name() == *name) {
                        // Returning after the first match keeps one call to one toggle, even if
                        // two buttons shared a name; a second toggle could undo the first.
                        h.settings->toggle(*button);
                        return;
                    }
            }),
        M::operation("FormatNumber",
                     [](HomeScript&, const Arg& a) {
                         // The text is dropped because the operation returns nothing. The opposite
                         // conversion, reverseFormatNumber, leaves its result in
                         // `lastParsedCoins`, where the "inum" row can read it.
                         if (auto n = argumentAs<int>(a)) (void)FormatNumber(*n);
                     }),
        {"reverseFormatNumber", &HomeScript::reverseFormatNumber},
    };
    members.list(*this, in);
}

}  // namespace ts
