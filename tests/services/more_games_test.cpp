// The more-games panel on the game's own home screen, filled from the shipped catalog.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/config.h"
#include "services/game_data.h"
#include "services/load_more_games_assets.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {

namespace {

// Drives the panel by taps and reads the outcome from the log and the scene objects. A test that
// needs a failing load changes `catalog.url` before it opens the panel.
class MoreGamesTest : public HomeSceneTest {
  protected:
    void SetUp() override { laterLaunch(); }
    // Runs after a failed test too, so a broken or loopback catalog address never reaches the next
    // test.
    void TearDown() override { Config::set("catalog.url", "remote/catalog.json"); }
    GameObject& container() { return at(home().moreGamesPanel, "Card/Content"); }
    GameObject& notice() { return at(home().moreGamesPanel, "NoConnection"); }
    /// Opens the panel and waits (in wall time: the catalog is read on a worker) until the load
    /// has answered, then half a second more.
    void openPanel() {
        // Marked before the tap, so an answer from an earlier opening cannot end the wait.
        const auto from = Log::lineCount();
        tap(home().moreGamesButton);
        // Either outcome ends the wait, so tests of good and failed loads share this helper. The
        // result is dropped: a timeout shows only in the caller's own checks.
        stepUntilLogged({"Loading images Successfully", "Failed to load levels"}, from);
        engine.runSeconds(0.5);
    }
    /// Steps frames until one of `texts` is logged after line `from`, for at most ten seconds
    /// of wall time; whether one was.
    bool stepUntilLogged(std::initializer_list<const char*> texts, std::size_t from) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // Checked before the deadline and the step, so a text already logged returns true
            // without running a frame.
            for (const char* t : texts)
                if (Log::contains(t, from)) return true;
            if (std::chrono::steady_clock::now() >= giveUp) return false;
            engine.step();
            // Gives the worker real time to finish; without the pause the same wait would burn
            // through far more game frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Keeps the order of the children, so comparing the result checks order and count as well as
    // the links. Every child must carry a GameData, as the pointer is not checked.
    std::vector<std::string> listedLinks() {
        std::vector<std::string> links;
        for (int i = 0; i < container().childCount(); ++i)
            links.push_back(container().child(i)->getComponent<GameData>()->androidLink);
        return links;
    }
    static void breakCatalog() {
        Config::set("catalog.url",
                    (std::filesystem::temp_directory_path() / "no-such-catalog.json").string());
    }
};

TEST_F(MoreGamesTest, ListsTheOtherGamesOnceWithoutOurOwnStorePage) {
    openPanel();
    const std::vector<std::string> expected = {
        "https://play.example.com/store/apps/details?id=com.tumbleshot.pebbledrift",
        "https://play.example.com/store/apps/details?id=com.tumbleshot.lanternhop",
        "https://play.example.com/store/apps/details?id=com.tumbleshot.harborstack",
    };
    // An entry for the game's own page would make a fourth element and fail the comparison.
    EXPECT_EQ(listedLinks(), expected);
    EXPECT_EQ(control<Text>(container().child(1), "Name").text, "Lantern Hop");
    EXPECT_TRUE(logged("Loading images Successfully"));

    tap(home().moreGamesPanel, "Card/Close");
    EXPECT_FALSE(shown(home().moreGamesPanel));
    openPanel();
    // Appending on each opening would give six entries here.
    EXPECT_EQ(listedLinks(), expected) << "a second opening must not list the games again";
}

TEST_F(MoreGamesTest, PressingAnEntryOpensExactlyItsLink) {
    openPanel();
    ASSERT_EQ(container().childCount(), 3);
    const auto before = openedUrls().size();
    tap(Ref<GameObject>(container().child(2)));
    const auto urls = openedUrls();
    // Exactly one more than before: a press that opened its link twice fails, and `back()` below
    // is never called on an empty list.
    ASSERT_EQ(urls.size(), before + 1);
    EXPECT_EQ(urls.back(),
              "https://play.example.com/store/apps/details?id=com.tumbleshot.harborstack");
}

TEST_F(MoreGamesTest, OnlyWebLinksAreHandedToTheSystem) {
    auto* loader = home().moreGamesPanel->getComponent<LoadMoreGamesAssets>();
    const auto before = openedUrls().size();
    // Three are other schemes; the last two are web schemes with no host, where the text ends or
    // the path starts right after the slashes.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x",
                            "https://", "http:///details?id=x"})
        loader->openLink(bad);
    EXPECT_EQ(openedUrls().size(), before);
}

TEST_F(MoreGamesTest, FailedLoadWithoutNetworkShowsTheNoticeThenClosesThePanel) {
    breakCatalog();
    setReachabilityOverride(false);
    openPanel();
    EXPECT_TRUE(logged("Failed to load levels, retrying in 1 second..."));
    EXPECT_TRUE(shown(Ref<GameObject>(notice())));
    EXPECT_TRUE(shown(home().moreGamesPanel));
    // openPanel already ran half a second past the failure, so the notice is seen up at about 0.5
    // s and gone by about 3.5 s.
    engine.runSeconds(3.0);
    EXPECT_FALSE(shown(Ref<GameObject>(notice())));
    EXPECT_FALSE(shown(home().moreGamesPanel));
    EXPECT_EQ(container().childCount(), 0);
}

TEST_F(MoreGamesTest, RetryGoesOnWhileOpenAndStopsOnceThePanelCloses) {
    breakCatalog();
    openPanel();
    engine.runSeconds(2.0);
    EXPECT_TRUE(shown(home().moreGamesPanel)) << "with network the panel stays open";
    EXPECT_FALSE(shown(Ref<GameObject>(notice())));
    const auto retried = Log::lineCount();
    engine.runSeconds(1.0);
    // The second of game time starts the retry, but its answer comes from the worker, so the wait
    // goes on in wall time.
    EXPECT_TRUE(stepUntilLogged({"Failed to load levels"}, retried)) << "retried every second";

    tap(home().moreGamesPanel, "Card/Close");
    // Lets the close take effect before the mark, so that a failure logged in this frame is not
    // counted.
    engine.step();
    const auto closed = Log::lineCount();
    // Long enough for about three retries at one a second, had they gone on.
    engine.runSeconds(3.0);
    EXPECT_FALSE(Log::contains("Failed to load levels", closed));

    Config::set("catalog.url", "remote/catalog.json");
    openPanel();
    EXPECT_EQ(container().childCount(), 3);
}

TEST_F(MoreGamesTest, ReopeningWhileALoadIsOutIsAnsweredOnce) {
    TestServer server;
    // The answer is held until `release()`, which keeps the first load outstanding; the 500 then
    // makes it a failure.
    server.answer("/catalog.json", {500, "", true});
    Config::set("catalog.url", server.base() + "/catalog.json");
    tap(home().moreGamesButton);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.heldNow() == 0 && std::chrono::steady_clock::now() < giveUp) engine.step();
    // The request must have reached the server before the panel closes, or the second opening
    // would not overlap a load.
    ASSERT_EQ(server.heldNow(), 1);
    tap(home().moreGamesPanel, "Card/Close");
    tap(home().moreGamesButton);  // a second load while the first is still out

    const auto answered = Log::lineCount();
    server.release();
    ASSERT_TRUE(stepUntilLogged({"Failed to load levels"}, answered));
    std::size_t failures = 0;
    // Each matching line adds one, so an answer handled once for each opening would count two.
    for (const std::string& line : Log::linesSince(answered))
        failures += line.find("Failed to load levels") != std::string::npos;
    EXPECT_EQ(failures, 1u) << "each answer must start one retry, not one per opening";
}

}  // namespace

}  // namespace ts::test
