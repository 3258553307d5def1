// The splash scene as the game builds it: launch counting, the loading bar, the tutorial and the
// ways home, from build index 0 as a launch starts, on the home screen's headless fixture.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/net/database_service.h"
#include "home/home_scene_fixture.h"
#include "home/splash_load.h"
#include "home/tutorial_pager.h"
#include "services/app_open_ad_script.h"

namespace ts::test {
namespace {

// Starts the game at build index 0 and steps frames by hand through a launch: the count, the
// loading bar, then the tutorial or the home screen. Two stored flags choose the path. Without
// "SplashScreen" the first start loads the splash again and both starts count; without
// "isgameloadedfirst" a full bar opens the tutorial, which waits for a skip, instead of going
// home. Tests therefore fill the store before startGame(). The accessors go through
// SplashLoad::instance, so they need a splash that is up, and they follow it when it is loaded
// again.
class SplashTest : public HomeSceneTest {
  protected:
    /// Starts the game as a launch does: the scene at build index 0, then its first frame.
    void startGame() {
        ASSERT_TRUE(SceneManager::loadScene(0));
        // loadScene() only asks for the scene; this step brings it up, so the instance can be
        // checked only afterwards.
        engine.step();
        ASSERT_TRUE(SplashLoad::instance);
    }
    /// A later launch: the home screen has run once and the splash has started before.
    static void installedBefore() {
        Prefs::setInt("isgameloadedfirst", 1);
        Prefs::setInt("SplashScreen", 1);
    }

    SplashLoad& splash() { return *SplashLoad::instance; }
    UiImage& bar() { return *splash().progressFill; }
    GameObject& tutorial() { return *splash().tutorialPanel; }
    TutorialPager& pager() { return *tutorial().getComponent<TutorialPager>(); }
    // The caption sits on a child of the button, so its parent is the object that takes the press.
    Ref<GameObject> skipButton() { return pager().skipCaption->gameObject().parent(); }
    bool atHome() const { return SceneManager::activeSceneName() == "HomeScene"; }
    /// Steps frames until the bar is full or the home screen is up; the frames it took.
    int framesUntilFullOrHome(int most) {
        // Steps before looking, so the smallest answer is 1. Running out of frames gives -1, which
        // is why callers ask for more than 0.
        for (int k = 1; k <= most; ++k) {
            engine.step();
            if (atHome() || bar().fillAmount >= 1) return k;
        }
        return -1;
    }
};

TEST_F(SplashTest, FreshInstallCountsTwiceShowsTheTutorialAndSkipsHome) {
    startGame();
    EXPECT_EQ(Prefs::getInt("SplashScreen"), 1);
    engine.step();  // the first start loaded the splash again
    // The first start counts 1 and the reloaded splash counts 2.
    EXPECT_EQ(Prefs::getInt("GameOpenCounter"), 2);
    EXPECT_EQ(splash().gameopen, 2);
    EXPECT_TRUE(Log::contains("Game Open S---2"));
    EXPECT_TRUE(Log::contains("splash--1"));

    // The bar takes about three seconds, so 3.1 carries it just past full.
    engine.runSeconds(3.1);
    ASSERT_FALSE(atHome()) << "the home screen has never run: the tutorial comes first";
    EXPECT_EQ(bar().fillAmount, 1.0f);
    ASSERT_TRUE(tutorial().activeInHierarchy());
    engine.runSeconds(1);
    EXPECT_EQ(Prefs::getInt("GameOpenCounter"), 2) << "waiting on the tutorial counts nothing";

    tap(skipButton());
    engine.step();
    ASSERT_TRUE(atHome());
    ASSERT_TRUE(HomeScript::instance);
    EXPECT_EQ(Prefs::getInt("isgameloadedfirst"), 1);
    EXPECT_EQ(Prefs::getInt("coin"), 2000);

    // The next launch goes home by itself once the bar is full.
    net.closeAd();  // the skip's interstitial, online
    startGame();
    // Only one more this time: the splash flag is now stored, so nothing is loaded twice.
    EXPECT_EQ(Prefs::getInt("GameOpenCounter"), 3);
    ASSERT_GT(framesUntilFullOrHome(400), 0);
    engine.step();
    EXPECT_TRUE(atHome());
}

TEST_F(SplashTest, TheFifthLaunchAsksForARatingOnce) {
    installedBefore();
    // This launch adds one, which makes it the fifth.
    Prefs::setInt("GameOpenCounter", 4);
    startGame();
    ASSERT_GT(framesUntilFullOrHome(400), 0);
    engine.step();
    ASSERT_TRUE(atHome());
    EXPECT_EQ(Prefs::getInt("GameOpenCounter"), 5);
    EXPECT_TRUE(shown(home().rateusPanel));

    // No splash runs in between, so the stored count is still 5; the count alone must not bring
    // the prompt back.
    ASSERT_TRUE(SceneManager::loadScene("HomeScene"));  // home again after a match
    engine.step();
    EXPECT_FALSE(shown(home().rateusPanel)) << "the launch-count prompt shows once a launch";
}

TEST_F(SplashTest, SkipShowsTheSettingsCloseAdOnlyWhenOnline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // The previous pass reached the home screen; without a new store this launch would go home
        // by itself and show no tutorial.
        installStore(nullptr);
        startGame();
        engine.runSeconds(4);  // the ads load, the bar fills, the tutorial shows
        ASSERT_TRUE(tutorial().activeInHierarchy());
        // Set only after the ads have had time to load, so in the offline pass the missing
        // connection is what holds the ad back.
        setReachabilityOverride(online);

        skipButton()->getComponent<Button>()->click();
        engine.step();
        EXPECT_TRUE(atHome());
        EXPECT_EQ(interstitialOnScreen(), online);
        net.closeAd();
        engine.step();
        // Restored here so that the override does not reach into whatever runs next.
        setReachabilityOverride(true);
    }
}

TEST_F(SplashTest, LaterLaunchGoesHomeInTheFrameTheBarFills) {
    installedBefore();
    startGame();
    const int frames = framesUntilFullOrHome(400);
    ASSERT_FALSE(atHome()) << "home only after the bar has filled";
    // Three seconds at sixty frames a second is 180 frames; one frame either way leaves room for
    // rounding in the summed times.
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 181);
    EXPECT_EQ(bar().fillAmount, 1.0f);
    EXPECT_TRUE(SceneManager::isLoading()) << "the load is asked for in the frame the bar fills";
    EXPECT_FALSE(tutorial().activeSelf());
    engine.step();
    EXPECT_TRUE(atHome());
}

TEST_F(SplashTest, ALongStallFillsTheBarAtOnce) {
    struct Case {
        const char* name;
        bool installed;
    };
    for (const Case& c : {Case{"before the first home screen", false}, Case{"later", true}}) {
        SCOPED_TRACE(c.name);
        installStore(nullptr);
        if (c.installed) installedBefore();
        startGame();
        // The stall has to hit the splash that stays. On an empty store the first one is about to
        // be replaced, and its bar with it.
        if (!c.installed) engine.step();  // the first launch's second splash
        // One frame of five seconds against a three-second bar gives 5 / 3, about 1.67, which must
        // be held at 1.
        engine.step(5.0);
        ASSERT_FALSE(atHome());
        EXPECT_EQ(bar().fillAmount, 1.0f) << "clamped, not 1.67";
        // A full bar leads to exactly one of two things: the tutorial before the first home
        // screen, or the load of the home screen later.
        EXPECT_EQ(tutorial().activeSelf(), !c.installed);
        EXPECT_EQ(SceneManager::isLoading(), c.installed);
        engine.step();
        EXPECT_EQ(atHome(), c.installed);
    }
}

TEST_F(SplashTest, EveryLaunchCountsOnceFromWhatIsStored) {
    struct Case {
        const char* name;
        // An empty value would leave its key out of the store; the rows below fill in all three.
        std::optional<int> splashScreen, loadedFirst, counter;
        int expected;
    };
    // With the splash flag at 1 a launch adds one, whatever the home flag says: 1 becomes 2, and
    // -3 becomes -2. With the flag at 0 the reload adds another, so 7 becomes 9. The largest int
    // stays where it is, since one more would overflow.
    const Case cases[] = {
        {"fourth launch", 1, 1, 4, 5},
        {"ended before the home screen last time", 1, 0, 1, 2},
        {"home ran, splash flag lost: the reload counts too", 0, 1, 7, 9},
        {"edited to a negative count", 1, 1, -3, -2},
        {"edited to the largest count", 1, 1, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clearWorld();
        installStore(nullptr);
        if (c.splashScreen) Prefs::setInt("SplashScreen", *c.splashScreen);
        if (c.loadedFirst) Prefs::setInt("isgameloadedfirst", *c.loadedFirst);
        if (c.counter) Prefs::setInt("GameOpenCounter", *c.counter);
        // Stored as 1 so that the 0 expected below proves the launch reset it; a key never written
        // would prove nothing.
        Prefs::setInt("OpenRateUs", 1);
        startGame();
        // Gives the row with the lost flag its second splash; in the other rows the same splash
        // just runs one frame longer.
        engine.step();
        EXPECT_EQ(Prefs::getInt("GameOpenCounter"), c.expected);
        EXPECT_EQ(splash().gameopen, c.expected);
        EXPECT_EQ(Prefs::getInt("OpenRateUs"), 0);
        EXPECT_EQ(Prefs::getInt("SplashScreen"), 1);
    }
}

TEST_F(SplashTest, TheSplashCarriesOneAdManagerForTheWholeRun) {
    startGame();
    // Kept as plain pointers to compare identity later: the same objects must survive the reload,
    // not equal ones in their place.
    AdsManager* first = AdsManager::instance.get();
    ASSERT_NE(first, nullptr);
    AppOpenAdScript* appOpen = first->appOpenAdScript.get();
    ASSERT_NE(appOpen, nullptr) << "the manager found its app-open controller";
    overrideDatabaseFailure(true);  // the remote record would retune the threshold
    // A marker value: a manager that was replaced or set up afresh would not still hold 9.
    first->idleTime = 9;
    engine.step();  // the first launch's second splash brings a second copy
    engine.step();
    EXPECT_EQ(AdsManager::instance.get(), first);
    // The instance pointer alone would not reveal a second copy left in the scene, so the objects
    // are counted too.
    EXPECT_EQ(GameObject::findObjectsOfType<AdsManager>(true).size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<AppOpenAdScript>(true).size(), 1u);
    EXPECT_EQ(first->appOpenAdScript.get(), appOpen);
    EXPECT_EQ(first->idleTime, 9.0f);
    EXPECT_FALSE(appOpen->appOpenAd_ID.empty());
}

TEST_F(SplashTest, TheTutorialIsCompleteInTheFrameItFirstShows) {
    startGame();
    // Stops in the very first frame that shows the tutorial; running a fixed time could let later
    // frames finish the setup and hide a gap. tutorial() is looked up anew on each turn, so the
    // loop carries over the splash's reload.
    int frames = 0;
    while (!tutorial().activeInHierarchy() && frames++ < 400) engine.step();
    ASSERT_TRUE(tutorial().activeInHierarchy());
    // This frame is drawn as it stands: no blank cards, no steps piled on one another.
    EXPECT_NE(tutorial().getComponent<UiImage>()->sprite, nullptr);
    for (int s = 0; s < int(pager().steps.size()); ++s) {
        const GameObject& step = *pager().steps[s];
        EXPECT_NE(step.child(0)->getComponent<UiImage>()->sprite, nullptr) << "step " << s;
        EXPECT_EQ(step.activeSelf(), s == 0) << "step " << s;
    }
    EXPECT_EQ(pager().skipCaption->text, "SKIP");
}

TEST_F(SplashTest, TutorialPagesWithButtonsAndSwipes) {
    startGame();
    engine.runSeconds(3.2);
    ASSERT_TRUE(tutorial().activeInHierarchy());
    const RectTransform& area = *pager().swipeArea;
    const UiRect r = area.screenRect();
    // Drags from the middle of the area by a share of its width, so 0.3 ends at 0.8 of the width
    // and -0.3 at 0.2, both inside. A frame after each event lets the pager see press, move and
    // release separately.
    auto swipe = [&](float share) {
        const Vec2 from{r.x + r.w * 0.5f, r.y + r.h * 0.4f};
        inject.pointerDown(from);
        engine.step();
        inject.pointerMove({from.x + r.w * share, from.y});
        engine.step();
        inject.pointerUp({from.x + r.w * share, from.y});
        engine.step();
    };
    enum class Act { Next, Back, SwipeLeft, SwipeRight, Nudge };
    struct Case {
        Act act;
        int step;
    };
    // The rows are one continuous walk, each starting where the last ended. Steps 0 and 3 are the
    // ends: Back at 0 and a left swipe at 3 stay put. A drag of 0.3 turns the page, while a nudge
    // of 0.05 does not.
    const Case cases[] = {
        {Act::Back, 0},       {Act::Next, 1},       {Act::SwipeLeft, 2},  {Act::Nudge, 2},
        {Act::Next, 3},       {Act::SwipeLeft, 3},  {Act::SwipeRight, 2}, {Act::Back, 1},
        {Act::SwipeRight, 0}, {Act::SwipeRight, 0},
    };
    EXPECT_EQ(pager().step, 0);
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(k++));
        switch (c.act) {
            case Act::Next:
                if (pager().nextButton->gameObject().activeInHierarchy())
                    tap(&pager().nextButton->gameObject());
                break;
            case Act::Back:
                // The first row asks for Back on step 0, where the button is hidden, so nothing is
                // tapped and the step must stay 0.
                if (pager().backButton->gameObject().activeInHierarchy())
                    tap(&pager().backButton->gameObject());
                break;
            case Act::SwipeLeft:
                swipe(-0.3f);
                break;
            case Act::SwipeRight:
                swipe(0.3f);
                break;
            case Act::Nudge:
                swipe(-0.05f);
                break;
        }
        // Stops at the first wrong step, because each later row depends on this position.
        ASSERT_EQ(pager().step, c.step);
        for (int s = 0; s < int(pager().steps.size()); ++s)
            EXPECT_EQ(pager().steps[s]->activeSelf(), s == c.step) << "step " << s;
        const bool last = c.step == int(pager().steps.size()) - 1;
        EXPECT_EQ(pager().nextButton->gameObject().activeSelf(), !last);
        EXPECT_EQ(pager().backButton->gameObject().activeSelf(), c.step > 0);
        EXPECT_EQ(pager().skipCaption->text, last ? "PLAY" : "SKIP");
    }
    EXPECT_FALSE(atHome()) << "paging never leaves the tutorial";
}

}  // namespace
}  // namespace ts::test
