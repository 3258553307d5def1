// What `get` shows and `invoke` runs for every behaviour of the game, held against the fields and
// operations that its design lists, name by name: a listed name that the driver does not expose
// (or exposes under another spelling) fails. Names the game adds for its own screens may follow.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/driver_objects.h"
#include "app/runtime.h"
#include "engine/core/world.h"
#include "match/pocketed_marble.h"
#include "pieces/add_force.h"
#include "pieces/move_object.h"
#include "platform/log.h"
#include "services/game_data.h"

namespace ts {
namespace {

using Names = std::set<std::string>;

// Starts each shipped scene in turn, walks its object tree and records, per behaviour class, the
// field and operation names that the driver's inspection reports. A few behaviours that the scenes
// do not hold at rest are added to a probe object and recorded the same way. The result is a map
// of plain strings that outlives the game it came from, and the test then looks up every entry of
// a fixed table in it. The check runs one way: a listed name must be exposed, while an exposed
// name that is not listed goes unnoticed.
struct Exposed {
    Names fields, operations;
};

// An inspector that collects names and runs nothing: it is handed to a component's inspect in
// place of one that would call the operations. Whatever else the component reports falls through
// to the base class.
class OperationNames final : public NullInspector {
  public:
    Names names;
    // The callback is left unnamed and is never called, so listing an operation has no effect on
    // the game. Overriding this one function hides any others the base has under the same name,
    // which the using declaration below brings back.
    void operation(std::string_view name, const std::function<void(const Arg&)>&) override {
        // The name arrives as a view, so it is copied into a string that the set owns and that
        // stays valid after inspect returns.
        names.insert(std::string(name));
    }
    using NullInspector::field;
    using NullInspector::operation;
};

// Fields and operations come by two routes: fields from the same description that get uses,
// operations from a separate pass of inspect with the collector above.
Exposed exposedBy(Component& c) {
    Exposed e;
    // Held in a named variable because items() refers to the json it is called on, which must live
    // as long as the loop does.
    const nlohmann::json fields = componentFields(c);
    for (auto& [name, value] : fields.items()) e.fields.insert(name);
    OperationNames ops;
    c.inspect(ops);
    e.operations = ops.names;
    return e;
}

/// Every behaviour on the objects of the scenes the game ships, by class name.
std::map<std::string, Exposed> exposedInShippedScenes() {
    // Set before the Runtime is built, so that its start-up is quiet too.
    Log::setEcho(false);
    RuntimeOptions options;
    options.memoryStore = true;
    options.offline = true;
    // The runtime lives only as long as this function. No component pointer may leave it, which is
    // why the map holds copied names alone.
    Runtime runtime(options);
    std::map<std::string, Exposed> found;
    // A std::function rather than an auto lambda, because the body calls itself through the
    // captured variable.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // The first component met of each class speaks for the whole class, and later ones are
        // skipped. With many marbles sharing one behaviour, it is inspected once.
        for (const auto& c : o.components())
            if (!found.count(c->typeName())) found[c->typeName()] = exposedBy(*c);
        // Children are visited whatever their active state, so panels that start hidden are
        // covered as well.
        for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    for (const char* scene : {"Splash", "HomeScene", "VsComputer", "VsPlayer"}) {
        // A scene that fails to start is reported by name without ending the function, so the
        // remaining scenes are still tried.
        EXPECT_TRUE(runtime.startScene(scene)) << scene;
        // The world is asked for again after every start, so no pointer to it is kept across a
        // scene change.
        for (GameObject* root : World::current()->roots()) walk(*root);
    }
    // Made only while a match or the more-games panel runs: a fresh one shows the same names.
    GameObject& probe = GameObject::create("Probe");
    // The list's element type is spelled out because the four pointers have different types and
    // need converting to the common base. Unlike the walk above, the assignment here replaces an
    // entry that a scene already gave.
    for (Component* c : std::initializer_list<Component*>{
             &probe.addComponent<PocketedMarble>(), &probe.addComponent<moveObject>(),
             &probe.addComponent<AddForce>(), &probe.addComponent<GameData>()})
        found[c->typeName()] = exposedBy(*c);
    return found;
}

// One row of the table. The behaviour has to equal the class's typeName letter for letter, since
// it is the key looked up in the map. Empty lists still check something: the row for
// circleRotation requires that the behaviour was found at all.
struct Listed {
    const char* behaviour;
    std::vector<const char*> fields;
    std::vector<const char*> operations;
};

// Operations whose argument is no bool, number or string (a load result, a ray's origin and
// direction) cannot be run from outside and are left out; so are the engine's own event steps.
const Listed kListed[] = {
    {"gameManager",
     {"instance",
      "player1",
      "player2",
      "player1Slider",
      "player2Slider",
      "player1TimerImage",
      "player2TimerImage",
      "striker1",
      "striker2",
      "victoryPanel",
      "exitPanel",
      "foul",
      "adsLoadingPanel",
      "marblenew1",
      "marblenew2",
      "player",
      "isVsComp",
      "isGameStop",
      "isSliderStart",
      "isTimerStop",
      "start1Timer",
      "start2Timer",
      "timeAmnt",
      "timer1",
      "timer2",
      "isRelease",
      "isStop",
      "isAllStop",
      "tempVelocity",
      "rigidbodyMinimumVelocity",
      "isType1",
      "isType2",
      "isPlayer",
      "isRobot",
      "marbleCount1",
      "marbleCount2",
      "turnCount",
      "cloudTotTurnCount",
      "rb",
      "rb1"},
     {"beginTurn", "player1PositionandTimer", "RobotPositionandTimer", "player2PositionandTimer",
      "stikerPosChange", "Player1Turn", "Player2Turn", "WinCoin", "OnContinueBtnClicked",
      "onClickof3xRewardADButton", "Win3xReward", "onBackButtonClicked",
      "onYesButtonClickedOnExitPanel", "onNoButtonClickedOnExitPanel"}},
    {"MarbleCover", {"t1", "t2"}, {}},
    {"PocketedMarble",
     {"type1Pos", "type2Pos", "totalTime", "elapsedTime", "instantiatedPos", "isPunk1", "isPunk2",
      "isBack1", "isBack2"},
     {}},
    {"player", {"rb", "lastVelocity", "istouch", "isdrag"}, {}},
    {"HexagonTileGenerator",
     {"tileXoffset", "tileYoffset", "marbles", "marblePos", "marblesPocketedPos", "i", "j"},
     {}},
    {"strikerArea",
     {"strikerPosition", "mousePointA", "mousePointB", "arrow", "circle", "minDistance",
      "maxDistance", "strikerZPos", "strikerforce", "currentDistance", "safeSpace", "shootpower",
      "shootDirection", "isup"},
     {"resetAim", "doArrowAndCircleStuff", "arrowAndCircleInvisibal"}},
    {"SnookerBallController", {"rb", "lastVelocity", "isNew", "i"}, {}},
    {"setMarbleMaterial", {"strikerMaterials", "totalNumberOfStriker"}, {"setStrikerMaterial"}},
    {"circleRotation", {}, {}},
    {"mouseFollow", {"offset", "tempPos"}, {}},
    {"moveObject", {"positions", "NextPos"}, {"MoveGameObject"}},
    {"AddForce", {"rb"}, {}},
    {"CameraResolution", {"resWidth", "resHeight"}, {}},
    {"RobotPlayer",
     {"strikerPosition", "RayCount", "speed", "isstart", "g3", "tempPos1", "minDistance",
      "maxDistance", "strikerZPos", "strikerforce", "currentDistance", "safeSpace", "shootpower",
      "shootDirection", "isup", "isstop"},
     {"pickTarget", "CheckInTrigger", "MouseUp", "doArrowAndCircleStuff", "arrowAndCircleInvisibal",
      "RandomShot", "RobotPlayerpos"}},
    {"HomeScript",
     {"instance",
      "SettingPanel",
      "rateusPanel",
      "updateAppPanel",
      "ExitPanel",
      "playWithCompPanel",
      "playWithPlayerPanel",
      "profilePanel",
      "characterPanel",
      "characterPanelforP2",
      "strikerSkinPanel",
      "notEnoughCoinsPanel",
      "moreGamesPanel",
      "SettingButton",
      "vsPlayerButton",
      "vsComputerButton",
      "userProfileButton",
      "strikerSkinButton",
      "moreGamesButton",
      "coinText",
      "PlayerName",
      "contentSceneObj",
      "contentChildPrefab",
      "contentChildCount",
      "characters",
      "contentSceneObj2",
      "contentChildPrefab2",
      "contentChildCount2",
      "characters2",
      "StrikercontentObj",
      "contentChildOfStriker",
      "contentChildOfStrikerCount",
      "strikers",
      "strikerSkinPrice",
      "inum",
      "matchPrize",
      "settingSprites"},
     {"onSettingButtonClicked",
      "OnAllSettingButtonClick",
      "onCloseButtonClicked",
      "onClickOfuserProfileButton",
      "OnSavePlayerName",
      "onUsePlayerBtnClk",
      "onUsePlayer2BtnClk",
      "onCloseButtonClickedOnCharacterPanel",
      "onPurchaseStrikerBtnClk",
      "onUseStrikerBtnClk",
      "CheckPlayerlock",
      "watchAdAndgetMorecoins",
      "getMoreCoin",
      "onVSCompButtonClicked",
      "onPlayWithCompButtonClicked",
      "onWatchAdWithPlayButton",
      "onVSPlayerButtonClicked",
      "onPlayWithPlayerButtonClicked",
      "onBackButtonClicked",
      "onYesButtonClickedOnExitPanel",
      "onNoButtonClickedOnExitPanel",
      "OnShareButtonClick",
      "onPrivacyButtonClicked",
      "onRateUsBtnClicked",
      "FormatNumber",
      "reverseFormatNumber"}},
    {"SplashLoad", {"instance", "SplashScreenPanel", "tutorialPanel", "gameopen"}, {"SkipBtnClk"}},
    {"SoundManager",
     {"instance", "buttonClicked", "marbleCollide", "marblePocketed", "marbleBoard", "panelSound",
      "victoryPanel", "audioSrc"},
     {"PlaySound"}},
    {"AdsManager",
     {"instance",
      "isReleaseMode",
      "settingCloseInterstitial_Id",
      "gameBackInterstitial_Id",
      "startWithComputerInterstitial_Id",
      "startwithPlayerInterstitial_Id",
      "gameWonInterstitial_Id",
      "gameLoseInterstitial_Id",
      "banner_ID",
      "interstitial",
      "bannerView",
      "isShowIdleAd",
      "LastTime",
      "idleTime",
      "appOpenAdScript",
      "victory3XReward_ID",
      "playWithReward_ID",
      "getMoreCoinReward_ID",
      "victory3XReward",
      "playWithReward",
      "getMoreCoinReward",
      "currentVideoAdsType",
      "isAdshowed",
      "deviceVersion",
      "androidMinVersion",
      "iOSMinVersion",
      "androidCurrentVersion",
      "iOSCurrentVersion",
      "androidHardUpdateMsg",
      "androidSoftUpdateMsg",
      "iOSHardUpdateMsg",
      "iOSSoftUpdateMsg",
      "delayTime"},
     {"RequestSettingCloseInterstitialAD",
      "showSettingCloseInterstitial",
      "RequestGameBackInterstitialAD",
      "showGameBackInterstitial",
      "RequestStartWithComputerInterstitialAD",
      "showStartWithComputerInterstitial",
      "RequestStartwithPlayerInterstitialAD",
      "showStartWithPlayerInterstitial",
      "RequestGameWonInterstitialAD",
      "showGameWonInterstitial",
      "RequestGameLoseInterstitialAD",
      "showGameLoseInterstitial",
      "LoadAllInterstitial",
      "LoadAllReward",
      "RequestBanner",
      "HideBannerAd",
      "HandleOnAdClosed",
      "HandleOnAdFailedToLoad",
      "GameIdle",
      "ContinuePlayingBtnClk",
      "Requestvictory3XRewardAD",
      "RequestPlayWithRewardAD",
      "RequestGetMoreCoinRewardAD",
      "showVictory3XRewardAD",
      "showAdsPlayWithReward",
      "ShowGetMoreCoinRewardAD",
      "HandleRewardedAdLoaded",
      "HandleRewardedAdOpening",
      "HandleRewardedAdFailedToShow",
      "HandleUserEarnedReward",
      "HandleRewardedAdClosed"}},
    {"AppOpenAdScript",
     {"appOpenAd_ID", "appOpenAd", "isShowingAd", "isAdsShow"},
     {"LoadAppOpenAd", "ShowAppOpenAd", "IsAdShown", "HandleOnFailedAndCloseEventCall",
      "HandleAdDidDismissFullScreenContent", "HandleAdFailedToPresentFullScreenContent",
      "HandleAdDidPresentFullScreenContent", "HandleAdDidRecordImpression", "HandlePaidEvent"}},
    {"ShareOnSocialMedia", {"instance"}, {"OnShareButtonClick", "LoadImageAndShare"}},
    {"scoreSharing", {}, {"OnShareButtonClick", "TakeSSAndShare"}},
    {"GameData", {"gameName", "androidLink", "iOSLink"}, {}},
    {"LoadMoreGamesAssets",
     {"moreGamesParentPanel", "moreGameObj", "useFont"},
     {"ImageSetup", "LoadImages", "openLink", "closeMoreGamePanel"}},
};

// Returns the listed names that are not exposed, joined by commas in table order, or an empty
// string when none is missing. Listed rb, isNew and i against an exposed set of just rb gives
// "isNew, i".
std::string missing(const std::vector<const char*>& listed, const Names& exposed) {
    std::string out;
    // The lookup is exact, so a name that differs only in case counts as missing: MarbleNew1 would
    // not satisfy marblenew1.
    for (const char* name : listed)
        if (!exposed.count(name)) out += std::string(out.empty() ? "" : ", ") + name;
    return out;
}

TEST(DriverListedNamesTest, EveryBehaviourExposesTheFieldsAndOperationsItsDesignLists) {
    // Built once for the whole table, since it starts four scenes. The game is already gone when
    // the comparison begins.
    const std::map<std::string, Exposed> exposed = exposedInShippedScenes();
    for (const Listed& listed : kListed) {
        auto it = exposed.find(listed.behaviour);
        // A behaviour that was not found has no names to compare, and reading through the end
        // iterator would be undefined. The failure is recorded and the loop moves on, so one run
        // reports every absent behaviour.
        if (it == exposed.end()) {
            ADD_FAILURE() << listed.behaviour << " is on no object of the shipped scenes";
            continue;
        }
        // Comparing the joined string with an empty one, rather than testing a bool, makes the
        // failure message print the missing names themselves.
        EXPECT_EQ(missing(listed.fields, it->second.fields), "")
            << "fields of " << listed.behaviour << " that get does not show";
        // A failure in the fields above does not stop this check, so a single run shows both kinds
        // of gap for the same behaviour.
        EXPECT_EQ(missing(listed.operations, it->second.operations), "")
            << "operations of " << listed.behaviour << " that invoke cannot run";
    }
}

}  // namespace
}  // namespace ts
