// The match-end controls of the real "VsPlayer" scene: each runs its handler once, and the back
// key presses the back control while the exit panel is closed.

#include <gtest/gtest.h>

#include "built_scene_fixture.h"
#include "engine/core/scene_registry.h"
#include "engine/device/device_services.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts::test {
namespace {

constexpr const char* kHomeNotInBuild = "scene \"HomeScene\" is not in the build";

class MatchEndBindingTest : public BuiltSceneTest {
  protected:
    void SetUp() override {
        // Counts refused home loads: a build without the home screen.
        forgetScene("HomeScene");
        resetSoundState();
        resetDeviceState();
        setReachabilityOverride(false);
        loadMatch();
        gm = gameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        logFrom = Log::lineCount();
    }
    void TearDown() override {
        engine.clearWorld();
        resetDeviceState();
        resetSoundState();
    }

    Button& buttonIn(GameObject& o) { return *o.getComponentInChildren<Button>(true); }
    /// The button on the first object named `name` under `root`, depth first.
    static Button* buttonNamed(GameObject& root, std::string_view name) {
        if (root.name() == name) return root.getComponent<Button>();
        for (int k = 0; k < root.childCount(); ++k)
            if (Button* b = buttonNamed(*root.child(k), name)) return b;
        return nullptr;
    }
    GameObject& exitPanel() { return *gm->exitPanel; }
    std::size_t homeLoads() const {
        std::size_t n = 0;
        for (const std::string& line : Log::linesSince(logFrom))
            n += line.find(kHomeNotInBuild) != std::string::npos;
        return n;
    }
    void pressBackKey() {
        inject.key("back", true);
        engine.step();
        inject.key("back", false);
        engine.step();
    }

    gameManager* gm = nullptr;
    std::size_t logFrom = 0;
};

TEST_F(MatchEndBindingTest, BackKeyOpensTheExitPanelOnceAndNoClosesIt) {
    engine.runSeconds(1.1);  // past the match's silent first second
    takePlayedSounds();
    pressBackKey();
    EXPECT_TRUE(exitPanel().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(takePlayedSounds().size(), 2u) << "click and panel sound";
    pressBackKey();  // the panel is up: the key does nothing more
    EXPECT_TRUE(exitPanel().activeSelf());
    EXPECT_TRUE(takePlayedSounds().empty());

    Button* no = buttonNamed(exitPanel(), "No");
    ASSERT_NE(no, nullptr);
    ASSERT_TRUE(no->click());
    EXPECT_FALSE(exitPanel().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MatchEndBindingTest, ExitYesLoadsHomeOnceAndARefusalLeavesThePanelWorking) {
    GameObject* back = GameObject::find("Back");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->getComponent<Button>()->click());
    ASSERT_TRUE(exitPanel().activeSelf());
    Button* yes = buttonNamed(exitPanel(), "Yes");
    ASSERT_NE(yes, nullptr);
    ASSERT_TRUE(yes->click());
    EXPECT_EQ(homeLoads(), 1u);
    // No home scene in this build: the panel stays with the match frozen, and answers again.
    EXPECT_TRUE(exitPanel().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(yes->click());
    EXPECT_EQ(homeLoads(), 2u);
}

TEST_F(MatchEndBindingTest, VictoryButtonsRunTheirHandlersOnce) {
    const VictoryView& parts = gm->view.victory;
    gm->victoryPanel->setActive(true);
    for (const Ref<GameObject>& row : {parts.prizeDisplay, parts.endControls, parts.commonControls})
        row->setActive(true);
    parts.tripleReward->gameObject().setActive(true);
    Prefs::setInt("coin", 100);
    Prefs::setInt("RateUsShow", 0);

    ASSERT_TRUE(parts.tripleReward->click());  // offline: refused on the message label
    EXPECT_EQ(parts.message->text, "NO INTERNET CONNECTION.");

    ASSERT_TRUE(buttonIn(*parts.endControls).click());  // continue
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 1);
    EXPECT_EQ(Prefs::getInt("coin"), 100);
    engine.runSeconds(1.1);
    EXPECT_EQ(homeLoads(), 1u);
    // The refused load gives the controls back; continue counts only once per match.
    ASSERT_TRUE(buttonIn(*parts.endControls).click());
    engine.runSeconds(1.1);
    EXPECT_EQ(homeLoads(), 2u);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 1);
}

TEST_F(MatchEndBindingTest, CollectPaysTwiceTheStake) {
    gm->victoryPanel->setActive(true);
    gm->view.victory.prizeDisplay->setActive(true);
    Prefs::setInt("coin", 100);
    ASSERT_TRUE(buttonIn(*gm->view.victory.prizeDisplay).click());
    EXPECT_EQ(Prefs::getInt("coin"), 500);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 1);
}

}  // namespace
}  // namespace ts::test
