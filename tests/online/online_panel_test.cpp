// The home screen's PLAY ONLINE and its panel, on the home scene the game builds: the offline
// refusal, what each press asks of the online service (a stand-in here: the real one runs in
// online_panel_match_test), the waiting state and its way out, bad room codes, the layout.

#include "home/online_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "home/online_code.h"
#include "home/online_indicator.h"
#include "home/online_play.h"
#include "tests/home/home_scene_fixture.h"
#include "tests/scenes/built_scene_fixture.h"
#include "tests/scenes/ui_rects.h"

namespace ts::test {
namespace {

/// Records what the panel asks and answers with the stage a test sets.
class StandInOnlinePlay : public OnlinePlay {
  public:
    StandInOnlinePlay() { provideOnlinePlay(); }
    ~StandInOnlinePlay() { withdrawOnlinePlay(); }

    // Moves to Connecting by itself, so a press alone is enough to bring up the waiting state. Any
    // later stage must be set by the test. `entries` grows with each call, while `code` and
    // `profile` keep only the latest one.
    void enter(OnlineEntry e, const std::string& c, const OnlineProfile& me) override {
        entries.push_back(e);
        code = c;
        profile = me;
        stageNow = OnlineStage::Connecting;
    }
    // Counted because two ways lead here, the CANCEL button and back(), and both must give the
    // seat up.
    void cancel() override {
        ++cancels;
        stageNow = OnlineStage::Idle;
    }
    OnlineStage stage() const override { return stageNow; }
    std::string roomCode() const override { return roomCodeNow; }
    std::string problem() const override { return problemNow; }
    // Hands the notice over and leaves an empty string behind, so a second reader gets nothing.
    std::string takeNotice() override { return std::exchange(notice, std::string()); }
    int secondsToComeBack() const override { return secondsLeft; }

    std::vector<OnlineEntry> entries;
    std::string code;
    OnlineProfile profile;
    int cancels = 0;
    OnlineStage stageNow = OnlineStage::Idle;
    std::string roomCodeNow, problemNow, notice;
    // -1 stands for no countdown: a paused match then reads "RECONNECTING...", while 27 reads
    // "OPPONENT AWAY: 27 S".
    int secondsLeft = -1;
};

class OnlinePanelTest : public HomeSceneTest {
  protected:
    // The name and character are stored before the launch; the profile passed to enter() is later
    // expected to carry both.
    void SetUp() override {
        Prefs::setString(ResourceManager::PlayerName, "Ann");
        Prefs::setInt(ResourceManager::CurrentSelectedPlayer, 3);
        laterLaunch();
        panel = home().gameObject().getComponent<OnlinePanel>();
        ASSERT_TRUE(panel);
    }
    // A failed ASSERT leaves only this helper, so the calling test would still run on with the
    // panel closed.
    void openPanel() {
        tap(panel->playOnline);
        ASSERT_TRUE(shown(panel->panel));
    }
    std::string text(const Ref<Text>& label) const { return label ? label->text : "<none>"; }

    StandInOnlinePlay online;
    Ref<OnlinePanel> panel;
};

TEST_F(OnlinePanelTest, OfflineThePressIsRefusedForASecondAndAHalfThenTheButtonComesBack) {
    setReachabilityOverride(false);
    EXPECT_EQ(panel->connection(), "offline");
    tap(panel->playOnline);
    EXPECT_FALSE(shown(panel->panel));
    EXPECT_TRUE(shown(panel->homeMessageTag));
    EXPECT_EQ(text(panel->homeMessage), "NO INTERNET CONNECTION.");
    EXPECT_FALSE(panel->playOnline->interactable);
    // Just past the second and a half that a refusal lasts, so the button and the message line
    // must both be back to normal.
    engine.runSeconds(1.6);
    EXPECT_TRUE(panel->playOnline->interactable);
    EXPECT_FALSE(shown(panel->homeMessageTag));
    EXPECT_TRUE(online.entries.empty());

    // The network going while the panel is open: each way in refuses the same way.
    setReachabilityOverride(true);
    // Needs the network back and the button enabled again, hence its place after the wait above.
    openPanel();
    // Cut only once the panel is open, so the refusal comes from QUICK MATCH and not from PLAY
    // ONLINE.
    setReachabilityOverride(false);
    tap(panel->quickMatch);
    EXPECT_EQ(text(panel->message), "NO INTERNET CONNECTION.");
    EXPECT_FALSE(panel->quickMatch->interactable);
    EXPECT_TRUE(online.entries.empty());
}

TEST_F(OnlinePanelTest, EachWayInAsksForItsSeatWithThePlayersProfileAndWaitingCanBeCancelled) {
    openPanel();
    tap(panel->quickMatch);
    // Comparing the whole list also proves that one press asks exactly once.
    ASSERT_EQ(online.entries, std::vector<OnlineEntry>{OnlineEntry::Quick});
    EXPECT_EQ(online.profile.name, "Ann");
    EXPECT_EQ(online.profile.character, 3);
    EXPECT_EQ(panel->connection(), "connecting");
    EXPECT_TRUE(shown(panel->waiting));
    EXPECT_FALSE(shown(panel->entries));
    EXPECT_EQ(text(panel->status), "CONNECTING...");

    tap(panel->cancel);
    EXPECT_EQ(online.cancels, 1);
    EXPECT_TRUE(shown(panel->entries));
    EXPECT_FALSE(shown(panel->waiting));

    tap(panel->createRoom);
    // The press left the stage at Connecting; the seat being granted is played by hand, and the
    // next frame lets the panel pick it up.
    online.stageNow = OnlineStage::Waiting;
    online.roomCodeNow = "KQ4TX";
    engine.step();
    EXPECT_EQ(text(panel->status), "WAITING FOR A PLAYER...");
    EXPECT_EQ(text(panel->code), "ROOM CODE: KQ4TX");
    EXPECT_EQ(panel->connection(), "waiting");
    // Leaving the panel while waiting gives the seat up.
    panel->back();
    // One from the CANCEL button earlier, one from back().
    EXPECT_EQ(online.cancels, 2);
    EXPECT_FALSE(shown(panel->panel));

    openPanel();
    // Lower case and a dash are accepted: "kq4-tx" becomes "KQ4TX", both in the request and in the
    // field itself.
    panel->codeField->setText("kq4-tx");
    tap(panel->join);
    EXPECT_EQ(online.entries.back(), OnlineEntry::Join);
    EXPECT_EQ(online.code, "KQ4TX");
    EXPECT_EQ(panel->codeField->text(), "KQ4TX");

    // A seat the server refused: the panel says why and offers the ways in again.
    online.stageNow = OnlineStage::Failed;
    online.problemNow = "NO ROOM WITH THAT CODE.";
    engine.step();
    EXPECT_EQ(text(panel->message), "NO ROOM WITH THAT CODE.");
    EXPECT_TRUE(shown(panel->entries));
    EXPECT_EQ(panel->connection(), "failed");
}

TEST_F(OnlinePanelTest, ABadCodeIsRefusedWithItsReasonAndNothingIsAsked) {
    openPanel();
    // An empty field has its own message. Four and six characters fail on length; the last two
    // have the right length and fail on a character, which the message names in upper case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "TYPE THE ROOM CODE."},
        {"KQ4T", "A ROOM CODE HAS 5 CHARACTERS."},
        {"KQ4TXA", "A ROOM CODE HAS 5 CHARACTERS."},
        {"kq0tx", "NO ROOM CODE HOLDS \"0\"."},
        {"BQ4TX", "NO ROOM CODE HOLDS \"B\"."},
    };
    for (const auto& [typed, problem] : cases) {
        SCOPED_TRACE(typed);
        panel->codeField->setText(typed);
        tap(panel->join);
        EXPECT_EQ(text(panel->message), problem);
        EXPECT_FALSE(panel->join->interactable);
        // A refusal disables JOIN for a while, so the next case could not press it without this
        // wait.
        engine.runSeconds(1.6);
        EXPECT_TRUE(panel->join->interactable);
    }
    // Checked after the loop, so it covers all five codes.
    EXPECT_TRUE(online.entries.empty());
}

TEST_F(OnlinePanelTest, AMatchTheRoomEndedEarlyIsExplainedOnceOnTheHomeScreen) {
    online.notice = "THE ROOM SERVER WENT AWAY.";
    // Two loads of the same scene: the first takes the notice, the second finds it already taken
    // and must show nothing.
    for (const char* expected : {"THE ROOM SERVER WENT AWAY.", ""}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(SceneManager::loadScene("HomeScene"));
        engine.step();
        // Loading builds the scene anew, so the panel found in SetUp() is no longer the one on
        // screen.
        panel = home().gameObject().getComponent<OnlinePanel>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(text(panel->homeMessage), expected);
        // True when `expected` is not empty, since its first character is then not the terminator.
        EXPECT_EQ(shown(panel->homeMessageTag), *expected != 0);
        engine.runSeconds(1.6);
        EXPECT_FALSE(shown(panel->homeMessageTag));
    }
}

TEST_F(OnlinePanelTest, ThePanelHoldsWhatItShowsOnItsCardAndPlayOnlineCoversNothing) {
    openPanel();
    online.stageNow = OnlineStage::Waiting;
    online.roomCodeNow = "KQ4TX";
    panel->message->text = "YOUR FRIEND HAS ANOTHER VERSION OF THE GAME.";
    for (const Ref<GameObject>& state : {panel->entries, panel->waiting}) {
        // Exactly one of the two groups is active in each pass.
        panel->entries->setActive(state == panel->entries);
        panel->waiting->setActive(state == panel->waiting);
        if (state == panel->waiting) panel->update();
        engine.step();
        GameObject& card = at(panel->panel, "Card");
        const UiRect cardRect = card.getComponent<RectTransform>()->rect();
        // The group itself, its direct children and the message line are measured; deeper
        // descendants are not.
        std::vector<GameObject*> parts{&*state};
        for (int i = 0; i < state->childCount(); ++i) parts.push_back(state->child(i));
        parts.push_back(&panel->message->gameObject());
        for (GameObject* part : parts) {
            auto* rect = part->getComponent<RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_TRUE(inside(rect->rect(), cardRect)) << part->path() << " lies off the card";
        }
    }
    // PLAY ONLINE and its refusal line overlap no other control of the home screen.
    panel->back();
    // Switched on by hand, as no refusal has been triggered to show it.
    panel->homeMessageTag->setActive(true);
    engine.step();
    GameObject& canvas = *panel->panel->parent();
    for (GameObject* mine : {&panel->playOnline->gameObject(), &*panel->homeMessageTag}) {
        const UiRect at = mine->getComponent<RectTransform>()->rect();
        for (const char* other : {"CoinScore", "SettingButton", "Logo", "PlayerCard"}) {
            GameObject* o = canvas.findChild(other);
            ASSERT_NE(o, nullptr) << other;
            EXPECT_EQ(overlapArea(at, o->getComponent<RectTransform>()->rect()), 0)
                << mine->name() << " overlaps " << other;
        }
    }
}

/// The match screen's connection badge on the shipped "VsPlayer" scene.
class OnlineIndicatorTest : public BuiltSceneTest {
  protected:
    StandInOnlinePlay online;
};

TEST_F(OnlineIndicatorTest, TheBadgeShowsOnlyOnlineAndSaysHowTheConnectionStands) {
    loadMatch();
    // The canvas is tested first so that a scene without one ends in the assertion below, not in a
    // null dereference.
    GameObject* holder = GameObject::find("Canvas")
                             ? GameObject::find("Canvas")->findChild("OnlineIndicator")
                             : nullptr;
    ASSERT_NE(holder, nullptr);
    auto* badge = holder->getComponent<OnlineIndicator>();
    ASSERT_NE(badge, nullptr);
    struct Case {
        OnlineStage stage;
        int secondsLeft;
        const char* line;  ///< nullptr: no badge
    };
    const std::vector<Case> cases = {
        {OnlineStage::Idle, -1, nullptr},
        {OnlineStage::Playing, -1, "ONLINE"},
        {OnlineStage::Paused, 27, "OPPONENT AWAY: 27 S"},
        {OnlineStage::Paused, -1, "RECONNECTING..."},
        {OnlineStage::Ended, -1, "OFFLINE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(stageName(c.stage));
        online.stageNow = c.stage;
        online.secondsLeft = c.secondsLeft;
        engine.step();
        EXPECT_EQ(badge->badge->activeInHierarchy(), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(badge->label->text, c.line);
        }
        // Holds for Idle too: the connection is reported even while the badge is hidden.
        EXPECT_EQ(badge->connection(), stageName(c.stage));
    }
}

TEST(OnlineNames, ANameIsCleanedAsTheServerCleansIt) {
    // Control characters are removed, not turned into spaces, and the ends are trimmed; a name
    // with nothing left becomes "Player". The limit is 16 characters: the 21 letters stop at "p",
    // and 17 two-byte letters keep 16, which is 32 bytes. Some literals are split because a hex
    // escape takes every hex digit that follows: unsplit, the "e" of "evil" or the "B" of "Bob"
    // would join the escape before it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann", "Ann"},
        {"  Ann  ", "Ann"},
        {"A\tn\nn\x7f", "Ann"},
        {"Ann\xe2\x80\xae"
         "evil",
         "Annevil"},  // a direction override
        {"\xc2\x85"
         "Bob",
         "Bob"},  // a C1 control
        {"", "Player"},
        {" \x01 ", "Player"},
        {"abcdefghijklmnopqrstu", "abcdefghijklmnop"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},  // sixteen characters, not bytes
    };
    for (const auto& [name, cleaned] : cases) EXPECT_EQ(cleanPlayerName(name), cleaned) << name;
}

}  // namespace
}  // namespace ts::test
