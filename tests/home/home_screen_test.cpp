// The home screen on the game's own "HomeScene": the first run and later starts, the two ways
// into a match with the fee, watch-ad-and-play, the two-person panel, the rate-us prompt, the
// back key and exit panel, the update prompt's flag, and damaged stored values.

#include <algorithm>
#include <climits>
#include <regex>

#include "platform/device.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

using RM = ResourceManager;

// Drives the shipped home screen with finger presses and checks what appears against the keys kept
// in the store. Starting values go into the store before freshInstall or laterLaunch opens the
// screen, because the start reads and rewrites those keys. Taps and timed runs then move the
// engine on, and reaches watches for the match scene. Tables that reopen the screen per case
// install a new store at the top of the loop, while the engine, the ad network and the
// reachability setting carry over from one case to the next.
class HomeScreenTest : public HomeSceneTest {
  protected:
    Ref<GameObject> comp() { return home().playWithCompPanel; }
    Ref<GameObject> players() { return home().playWithPlayerPanel; }
    std::string coinLabel() { return home().coinText ? home().coinText->text : "<none>"; }
    /// Runs frames until the active scene is `scene` or `seconds` have gone by.
    bool reaches(const std::string& scene, double seconds) {
        // Time is counted as 1/60 s per step, so 1.5 s is about 90 steps. The scene is looked at
        // before stepping, so one that is already active costs no frame.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (SceneManager::activeSceneName() == scene) return true;
            engine.step();
        }
        // The last step may be the one that brings the scene in, and the loop ends before looking
        // again.
        return SceneManager::activeSceneName() == scene;
    }
    static bool isGuestName(const std::string& name) {
        std::smatch m;
        if (!std::regex_match(name, m, std::regex("Guest([0-9]+)"))) return false;
        const int n = std::stoi(m[1]);
        // The round trip through an integer rejects leading zeros: "Guest012" gives 12, and "012"
        // differs from "12".
        return n >= 10 && n <= 998 && m[1].str() == std::to_string(n);
    }
};

TEST_F(HomeScreenTest, FreshInstallStartsWithTheFirstRunValuesAndTheProfileOpen) {
    freshInstall();
    EXPECT_EQ(Prefs::getInt(RM::Coins), 2000);
    // Whole thousands are shown without decimals: 2000 becomes "2K", while a later test expects
    // 1234 to become "1.23K".
    EXPECT_EQ(coinLabel(), "2K");
    for (auto key : {RM::SOUND_EFFECT, RM::VIBRATE, RM::BG_MUSIC})
        EXPECT_EQ(Prefs::getString(key), "ON") << key;
    EXPECT_EQ(Prefs::getInt(RM::IsGameLoadedFirst), 1);
    EXPECT_EQ(Prefs::getInt(RM::FirstRateUsShow), 0);
    // The key itself has to exist. If an absent key also read as 0, the value check on the next
    // line could not tell that the start wrote it.
    EXPECT_TRUE(Prefs::hasKey(RM::IS_RATE_SHOW));
    EXPECT_EQ(Prefs::getInt(RM::IS_RATE_SHOW), 0);
    EXPECT_EQ(Prefs::getInt(RM::CurrentSelectedPlayer), 0);
    EXPECT_EQ(Prefs::getInt(RM::CurrentSelectedPlayer2), 1);
    EXPECT_TRUE(isGuestName(Prefs::getString(RM::PlayerName))) << Prefs::getString(RM::PlayerName);
    EXPECT_EQ(home().PlayerName, Prefs::getString(RM::PlayerName));
    EXPECT_EQ(Prefs::getInt(RM::playerLockKey(0)), 1);
    // Skin 0 holds 1 from the start, and skins 1 to 11 must have a stored 0 rather than no entry.
    for (int skin = 1; skin < 12; ++skin) {
        EXPECT_TRUE(Prefs::hasKey(RM::playerLockKey(skin))) << skin;
        EXPECT_EQ(Prefs::getInt(RM::playerLockKey(skin)), 0) << skin;
    }
    // The search starts at the line count taken before the scene loaded. Starting from logFrom
    // would skip whatever the start itself logged.
    EXPECT_FALSE(Log::contains("a control of the scene is missing", startLogFrom))
        << "every control of the table is where the home screen looks for it";
    EXPECT_TRUE(shown(home().profilePanel));
    EXPECT_FALSE(shown(home().rateusPanel)) << "a fresh install's splash counted two launches";
    EXPECT_TRUE(shown(home().SettingButton));
    EXPECT_TRUE(Screen::keepAwake());
    EXPECT_EQ(control<Text>(home().SettingPanel, "Content/Version").text,
              "V " + Application::version());
    EXPECT_EQ(home().homeName->text, Prefs::getString(RM::PlayerName));
    EXPECT_EQ(home().homeAvatar->spriteName(), "Pictures/Character0");
}

// laterLaunch marks the first-run setup as done, so 1234 coins and the name "Ada" must survive
// instead of being replaced by 2000 and a guest name. Player two's stored 4 is the exception and
// goes back to 1.
TEST_F(HomeScreenTest, LaterStartRewritesTheKeysAndPutsPlayerTwoBackOnCharacterOne) {
    Prefs::setInt(RM::Coins, 1234);
    Prefs::setInt(RM::CurrentSelectedPlayer2, 4);
    Prefs::setString(RM::PlayerName, "Ada");
    laterLaunch();
    EXPECT_EQ(Prefs::getInt(RM::CurrentSelectedPlayer2), 1);
    EXPECT_EQ(Prefs::getInt(RM::Coins), 1234);
    EXPECT_EQ(coinLabel(), "1.23K");
    EXPECT_FALSE(shown(home().profilePanel));
    // Absent keys are created by the rewrite: the skin in use is skin 0.
    for (auto key : {RM::CurrentSelectedStriker, RM::IS_RATE_SHOW, RM::CurrentSelectedPlayer})
        EXPECT_TRUE(Prefs::hasKey(key)) << key;
    EXPECT_EQ(Prefs::getInt(RM::CurrentSelectedStriker), 0);
    EXPECT_EQ(Prefs::getString(RM::SOUND_EFFECT), "");
    EXPECT_EQ(home().homeName->text, "Ada");
}

TEST_F(HomeScreenTest, TheComputerMatchChargesTheFeeOnceOrOffersTheAdWhenShort) {
    struct Case {
        const char* name;
        int coins;
        bool online;
        int presses;
        int coinsAfter;
        bool starts;
    } cases[] = {
        {"150 coins: the notice, then watch-ad-and-play", 150, true, 1, 150, false},
        {"exactly 200 coins, offline: at once", 200, false, 1, 0, true},
        {"exactly 200 coins, online: after the interstitial", 200, true, 1, 0, true},
        {"a second press while the match loads pays nothing", 1000, true, 2, 800, true},
    };
    // The fee is 200. With 150 coins nothing is taken and the match stays away; with exactly 200
    // the balance reaches 0, so the test for enough coins includes equality.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installStore(nullptr);
        Prefs::setInt(RM::Coins, c.coins);
        setReachabilityOverride(c.online);
        laterLaunch();
        // The fixture gives ads a load time of half a second, so a full second leaves an
        // interstitial ready for the online cases.
        engine.runSeconds(1);  // the ads load
        tap(home().vsComputerButton);
        ASSERT_TRUE(shown(comp()));
        EXPECT_EQ(home().matchPrize, 200);
        EXPECT_EQ(control<Text>(comp(), "Play/Fee").text, "200");
        EXPECT_TRUE(shown(&at(comp(), "Play")));
        EXPECT_FALSE(shown(&at(comp(), "WatchAdAndPlay")));
        // Two presses on 1000 coins must leave 800. A fee taken on each press would leave 600.
        for (int k = 0; k < c.presses; ++k) tap(comp(), "Play");
        EXPECT_EQ(Prefs::getInt(RM::Coins), c.coinsAfter);
        if (c.starts) {
            EXPECT_TRUE(reaches("VsComputer", 1.5));
            EXPECT_EQ(interstitialOnScreen(), c.online);
            // Offline there is no ad to close and the result is ignored. The balance is read again
            // afterwards to show that leaving the ad takes no second fee.
            net.closeAd();
            engine.step();
            EXPECT_EQ(Prefs::getInt(RM::Coins), c.coinsAfter);
            setReachabilityOverride(true);
            continue;
        }
        EXPECT_TRUE(shown(&at(comp(), "NotEnoughCoins"))) << "the not-enough-coins notice";
        // The two waits bracket the notice's two seconds: it is still up after 1.9 s and gone
        // after 2.1 s, when the watch-ad button has taken the place of Play.
        engine.runSeconds(1.9);
        EXPECT_TRUE(shown(&at(comp(), "NotEnoughCoins")));
        engine.runSeconds(0.2);
        EXPECT_FALSE(shown(&at(comp(), "NotEnoughCoins")));
        EXPECT_FALSE(shown(&at(comp(), "Play")));
        EXPECT_TRUE(shown(&at(comp(), "WatchAdAndPlay")));
        // Being short of coins must not start the match by itself, even once the notice has gone.
        EXPECT_FALSE(reaches("VsComputer", 0.5));
        EXPECT_EQ(coinLabel(), "150");
    }
}

TEST_F(HomeScreenTest, WatchAdAndPlayStartsTheMatchWithoutAFee) {
    struct Case {
        const char* name;
        bool online;
        bool adReady;
        const char* message;  // the refusal shown for 1.5 s; nullptr: the ad shows
    } cases[] = {
        {"offline", false, true, "NO INTERNET CONNECTION."},
        {"no ad ready", true, false, "ADS NOT AVAILABLE."},
        {"an ad watched to its reward", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installStore(nullptr);
        Prefs::setInt(RM::Coins, 150);
        net.settings().setFill(AdFormat::Rewarded, c.adReady);
        laterLaunch();
        // openHome builds the ad manager only when there is none, so a later case can meet one
        // whose rewarded ad was requested under the previous case's fill. Asking again brings it
        // in line with this case.
        AdsManager::instance->RequestPlayWithRewardAD();  // under this case's fill
        engine.runSeconds(1);
        // The connection is cut only after the ads had time to load. The offline case therefore
        // has an ad at hand, and its refusal must name the connection and not the missing ad.
        setReachabilityOverride(c.online);
        tap(home().vsComputerButton);
        tap(comp(), "Play");
        // The watch-ad button replaces Play once the two-second notice is over, so the wait has to
        // outlast it before the next tap.
        engine.runSeconds(2.1);
        tap(comp(), "WatchAdAndPlay");
        Button& watch = control<Button>(comp(), "WatchAdAndPlay");
        if (c.message) {
            EXPECT_FALSE(watch.interactable);
            EXPECT_EQ(control<Text>(comp(), "Message").text, c.message);
            // A refusal delays the match but does not cancel it. No scene change within 1.3 s and
            // one within the next 0.4 s place it around the 1.5 s that the message stays.
            EXPECT_FALSE(reaches("VsComputer", 1.3));
            EXPECT_TRUE(reaches("VsComputer", 0.4));
        } else {
            EXPECT_EQ(adOnScreen(), AdsManager::instance->playWithReward_ID);
            // The argument closes the ad with its reward earned. The assertion also proves that an
            // ad was there to close.
            ASSERT_TRUE(net.closeAd(true));
            EXPECT_TRUE(reaches("VsComputer", 0.2));
        }
        // 150 coins are less than the fee of 200, so an unchanged balance shows that this way in
        // asks for no payment, whether the ad was watched or refused.
        EXPECT_EQ(Prefs::getInt(RM::Coins), 150);
        net.settings().setFill(AdFormat::Rewarded, true);
        // The next case sets its own reachability only after its home screen has opened, so
        // without this line it would start offline.
        setReachabilityOverride(true);
    }
}

TEST_F(HomeScreenTest, NoPaidMatchStartsWhileTheFreeOneIsOnItsWay) {
    Prefs::setInt(RM::Coins, 150);
    laterLaunch();
    // Being offline makes the watch-ad press end in a refusal, which opens the 1.5 s gap in which
    // a paid press could slip in.
    setReachabilityOverride(false);
    tap(home().vsComputerButton);
    tap(comp(), "Play");
    engine.runSeconds(2.1);
    tap(comp(), "WatchAdAndPlay");
    // While the refusal shows, the player goes back, earns enough and presses play.
    tap(comp(), "Back");
    Prefs::setInt(RM::Coins, 1000);
    tap(home().vsComputerButton);
    tap(comp(), "Play");
    // 1000 coins would cover the fee, so an unchanged balance means that the pending free match
    // blocked the payment, not a lack of coins.
    EXPECT_EQ(Prefs::getInt(RM::Coins), 1000);
    EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
    // The wait began at the watch-ad press. The three taps since then took two frames each, about
    // 0.1 s, so the free match is due well within this limit.
    EXPECT_TRUE(reaches("VsComputer", 1.5));
    EXPECT_EQ(Prefs::getInt(RM::Coins), 1000);
}

TEST_F(HomeScreenTest, TwoPersonPanelDrawsGuestsAndRefusesAnEmptyName) {
    laterLaunch();
    // Stored after the start, which would itself have put the key back to 1. The panel must still
    // open with CharacterB1, not with the stored character 4.
    Prefs::setInt(RM::CurrentSelectedPlayer2, 4);
    std::vector<std::string> guests;
    for (int opening = 0; opening < 2; ++opening) {
        tap(home().vsPlayerButton);
        ASSERT_TRUE(shown(players()));
        guests.push_back(Prefs::getString(RM::Player2Name));
        EXPECT_TRUE(isGuestName(guests.back())) << guests.back();
        EXPECT_EQ(control<InputField>(players(), "Player2/NameField").text(), guests.back());
        EXPECT_EQ(control<UiImage>(players(), "Player2/Picture").spriteName(),
                  "Pictures/CharacterB1");
        tap(players(), "Back");
        EXPECT_FALSE(shown(players()));
    }
    // Each opening draws a new guest name. The rig's fixed seed keeps the two draws the same from
    // run to run, so a chance repeat cannot make this fail now and then.
    EXPECT_NE(guests[0], guests[1]);

    // The pickers open over the panel, and their close buttons take a finger.
    tap(home().vsPlayerButton);
    for (const Ref<GameObject>& picker : {home().characterPanel, home().characterPanelforP2}) {
        // Each picker is opened from its own player's side of the panel, so the button path
        // follows the picker being tested.
        tap(players(), picker == home().characterPanel ? "Player1/ChooseCharacter"
                                                       : "Player2/ChooseCharacter");
        EXPECT_TRUE(shown(picker));
        tap(picker, "Card/Close");
        EXPECT_FALSE(shown(picker));
    }
    tap(players(), "Back");

    tap(home().vsPlayerButton);
    InputField& name1 = control<InputField>(players(), "Player1/NameField");
    name1.setText("");
    tap(players(), "Play");
    EXPECT_EQ(control<Text>(players(), "Warning").text, "Please Enter Name...");
    EXPECT_TRUE(shown(players()));
    // The empty name must stop the match for good, so the test waits as long as it allows a normal
    // start elsewhere.
    EXPECT_FALSE(reaches("VsPlayer", 1.5));
    // Giving the field the focus is enough to clear the warning; nothing has been typed yet.
    name1.activate();
    engine.step();
    EXPECT_EQ(control<Text>(players(), "Warning").text, "");

    name1.setText(" Zoe ");
    // Offline no interstitial comes first, so the match scene is expected within 0.1 s of the
    // press.
    setReachabilityOverride(false);
    tap(players(), "Play");
    EXPECT_EQ(Prefs::getString(RM::PlayerName), " Zoe ") << "stored as typed";
    EXPECT_EQ(Prefs::getString(RM::Player2Name),
              control<InputField>(players(), "Player2/NameField").text());
    EXPECT_TRUE(reaches("VsPlayer", 0.1));
}

TEST_F(HomeScreenTest, RateUsPromptComesAtEveryFifthLaunchOnceAndAfterOddMatchCountsToNine) {
    struct Case {
        int launches;
        int matches;
        bool firstStart;   // shown at the launch's first home start
        bool secondStart;  // shown when the player comes home again in the same launch
    } cases[] = {
        {10, 0, true, false},   {11, 0, false, false}, {11, 9, true, true},
        {11, 10, false, false}, {11, 7, true, true},   {11, 8, false, false},
    };
    // Launch 10 is a multiple of five and prompts once. At launch 11 the match count decides: 7
    // and 9 prompt at both starts, while 0, 8 and 10 do not.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.launches) + " launches, " + std::to_string(c.matches) +
                     " matches");
        installStore(nullptr);
        Prefs::setString(RM::SOUND_EFFECT, "ON");
        Prefs::setInt(RM::FirstRateUsShow, c.matches);
        // Drops the sounds recorded during the previous case, so that a panel sound counted below
        // belongs to this start.
        takePlayedSounds();
        laterLaunch(c.launches);
        EXPECT_EQ(shown(home().rateusPanel), c.firstStart);
        const std::vector<std::string> sounds = soundNames();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/PanelSound") > 0, c.firstStart);
        // The scene is loaded directly because laterLaunch would reset OpenRateUs to 0 and turn
        // this return home into a new launch.
        ASSERT_TRUE(SceneManager::loadScene("HomeScene"));
        engine.step();
        EXPECT_EQ(shown(home().rateusPanel), c.secondStart);
        // Only the fifth-launch prompt sets the flag: 10 % 5 is 0 and gives 1, while 11 % 5 is 1
        // and leaves 0 even when the match count brought the prompt up.
        EXPECT_EQ(Prefs::getInt(RM::OpenRateUs), c.launches % 5 == 0 ? 1 : 0);
        EXPECT_EQ(Prefs::getInt(RM::FirstRateUsShow), c.matches);
    }
}

TEST_F(HomeScreenTest, BackKeyShowsTheExitPanelAtOnceOfflineAndAfterTheAdOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        installStore(nullptr);
        laterLaunch();
        engine.runSeconds(1);
        setReachabilityOverride(online);
        inject.key("back", true);
        engine.step();
        // Offline the panel is up one frame after the key goes down. Online that frame only begins
        // the wait for the ad.
        EXPECT_EQ(shown(home().ExitPanel), !online);
        if (online) {
            // The panel is due one second after the press. 0.5 s held and 0.45 s released fall
            // just short, and another 0.1 s passes it. A wait restarted by each held frame would
            // still be running then.
            engine.runSeconds(0.5);  // held all the while
            inject.key("back", false);
            engine.runSeconds(0.45);
            EXPECT_FALSE(shown(home().ExitPanel));
            engine.runSeconds(0.1);
            EXPECT_TRUE(shown(home().ExitPanel));
            EXPECT_TRUE(interstitialOnScreen());
            // Ads that load at once: a second task left over from the held key would show one.
            net.settings().setLoadSeconds(AdFormat::Interstitial, 0);
            ASSERT_TRUE(net.closeAd());
            engine.runSeconds(2);
            EXPECT_FALSE(interstitialOnScreen()) << "one press, one ad";
        }
        inject.key("back", false);
        tap(home().ExitPanel, "Card/No");
        EXPECT_FALSE(shown(home().ExitPanel));
        setReachabilityOverride(true);
    }
    // Neither the back key nor the No button may ask the engine to quit; that is left to Yes
    // below.
    EXPECT_FALSE(engine.quitRequested());
    home().ExitPanel->setActive(true);
    tap(home().ExitPanel, "Card/Yes");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(HomeScreenTest, PromptAndSettingsButtonsOpenTheirPagesAndCloseTheirPanels) {
    struct Case {
        const char* name;
        Ref<GameObject> HomeScript::*panel;
        const char* button;
        bool online;
        const char* url;    // opened by the press, or nullptr
        bool interstitial;  // shown by the press
        bool stillShown;    // the panel after the press
    } cases[] = {
        {"rate-us: rate", &HomeScript::rateusPanel, "Card/Rate", true, "rate", false, false},
        {"rate-us: later", &HomeScript::rateusPanel, "Later", true, nullptr, false, false},
        {"settings: privacy", &HomeScript::SettingPanel, "Content/Privacy", true, "privacy", false,
         true},
        {"settings: rate us", &HomeScript::SettingPanel, "Content/RateUs", true, "rate", false,
         true},
        {"settings: close online", &HomeScript::SettingPanel, "Close", true, nullptr, true, false},
        {"settings: close offline", &HomeScript::SettingPanel, "Close", false, nullptr, false,
         false},
        {"update: update", &HomeScript::updateAppPanel, "Content/HardUpdate/Update", true, "rate",
         false, true},
    };
    laterLaunch();
    engine.runSeconds(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is built before the home screen opens, so it holds pointers to members, and
        // the panel is looked up here on the live screen.
        const Ref<GameObject> panel = home().*c.panel;
        panel->setActive(true);
        // tap refuses a hidden button, and the update case presses one inside the hard-update
        // group.
        home().controls.update.hardGroup->setActive(true);
        // A scale other than 1 is needed to see the rate-us panel put it back when it closes.
        Time::setTimeScale(0.5f);
        setReachabilityOverride(c.online);
        // Opened addresses pile up over the cases, so a press is judged by how many it adds.
        const std::size_t urlsBefore = openedUrls().size();
        tap(panel, c.button);
        const std::vector<std::string> urls = openedUrls();
        if (c.url) {
            ASSERT_EQ(urls.size(), urlsBefore + 1);
            const std::string expected = std::string(c.url) == "rate"
                                             ? ResourceManager::android_rate_URL()
                                             : ResourceManager::privacy_URL();
            EXPECT_EQ(urls.back(), expected);
        } else {
            EXPECT_EQ(urls.size(), urlsBefore);
        }
        EXPECT_EQ(interstitialOnScreen(), c.interstitial);
        EXPECT_EQ(shown(panel), c.stillShown);
        if (panel == home().rateusPanel) {
            EXPECT_EQ(Time::timeScale(), 1.0f) << "closing the prompt restores the time scale";
        }
        // An ad left on screen would cover the next case's button. The second run further down
        // gives another interstitial time to load.
        if (interstitialOnScreen()) net.closeAd();
        panel->setActive(false);
        Time::setTimeScale(1);
        engine.runSeconds(1);
    }
    setReachabilityOverride(true);
}

TEST_F(HomeScreenTest, UpdatePromptFlagIsSetByItsCloseAndClearedByPauseResumeAndQuit) {
    laterLaunch();
    home().updateAppPanel->setActive(true);
    at(home().updateAppPanel, "Content/SoftUpdate").setActive(true);
    tap(home().updateAppPanel, "Content/SoftUpdate/Later");
    EXPECT_FALSE(shown(home().updateAppPanel));
    EXPECT_EQ(Prefs::getInt(RM::ShowAppUpdate), 1);
    engine.sendPause(true);
    engine.step();
    EXPECT_EQ(Prefs::getInt(RM::ShowAppUpdate), 0);
    // Set again by hand, because the pause has already cleared the flag and the resume must be
    // seen to clear it too.
    Prefs::setInt(RM::ShowAppUpdate, 1);
    engine.sendPause(false);
    engine.step();
    EXPECT_EQ(Prefs::getInt(RM::ShowAppUpdate), 0);
    Prefs::setInt(RM::ShowAppUpdate, 1);
    engine.sendQuit();
    // No frame runs after sendQuit, so the flag has to be cleared during that call.
    EXPECT_EQ(Prefs::getInt(RM::ShowAppUpdate), 0);
}

TEST_F(HomeScreenTest, DamagedStoredValuesNeitherCrashNorPutTheBalanceBelowZero) {
    // The table keeps a bare pointer to these characters, so the string must outlive it.
    const std::string longName(10000, 'W');
    struct Case {
        const char* name;
        const char* key;
        int intValue;
        const char* stringValue;  // nullptr: the integer is stored
        const char* coinLabel;
    } cases[] = {
        {"negative balance", "coin", -50, nullptr, "0"},
        {"largest balance", "coin", INT_MAX, nullptr, "2.14B"},
        {"sound neither ON nor OFF", "SFX", 0, "LOUD", "2K"},
        {"player 1 beyond the list", "CurrentSelectedPlayer", 999, nullptr, "2K"},
        {"player 1 below the list", "CurrentSelectedPlayer", -3, nullptr, "2K"},
        {"skin in use beyond the shop", "CurrentSelectedStriker", 99, nullptr, "2K"},
        {"ownership flag neither 0 nor 1", "IsPlayerLockCheck5", 7, nullptr, "2K"},
        {"a 10,000-character name", "PlayerName", 0, longName.c_str(), "2K"},
        {"control characters in the name", "PlayerName", 0, "A\x01\nB\x7f\t", "2K"},
        {"a broken UTF-8 name", "PlayerName", 0, "\xff\xfe\xc3", "2K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installStore(nullptr);
        // Gives cases that damage another key a known "2K" balance. The coin cases overwrite it
        // with their own value.
        Prefs::setInt(RM::Coins, 2000);
        if (c.stringValue)
            Prefs::setString(c.key, c.stringValue);
        else
            Prefs::setInt(c.key, c.intValue);
        laterLaunch();
        engine.runFrames(5);
        EXPECT_GE(Prefs::getInt(RM::Coins), 0);
        // Decimals are cut, not rounded: 2147483647 shows as "2.14B", where rounding would give
        // "2.15B". A balance of -50 shows as "0".
        EXPECT_EQ(coinLabel(), c.coinLabel);
        // size() counts bytes, so the limit of 24 also covers the broken UTF-8 name, whatever
        // number of characters it is taken for.
        EXPECT_LE(home().homeName->text.size(), 24u);
        tap(home().vsComputerButton);
        EXPECT_LE(control<Text>(comp(), "Card/Name").text.size(), 24u);
        // Character numbers such as 999 and -3 match no picture, so a sprite must still be found
        // for them.
        EXPECT_NE(control<UiImage>(comp(), "Card/Picture").sprite, nullptr);
        tap(comp(), "Back");
        tap(home().vsPlayerButton);
        EXPECT_NE(control<UiImage>(players(), "Player1/Picture").sprite, nullptr);
        tap(players(), "Back");
        engine.runFrames(5);
        EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
        EXPECT_GE(Prefs::getInt(RM::Coins), 0);
    }
}

}  // namespace
}  // namespace ts::test
