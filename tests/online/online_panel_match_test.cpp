// The home screen's online panel in the real game under the driver, against the real room
// server and a run-mode game on the other seat: a room created from the panel shows its code,
// the other game joins by it, and the match starts in the driven game at the online frame step,
// its state readable; leaving it hands the other side the win (skipped where Node 22 is missing).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/cli_run.h"
#include "tests/app/driver_process.h"
#include "tests/app/online_server_test.h"

namespace ts::test {
namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

class OnlinePanelMatch : public OnlineServerTest {
  protected:
    /// The driven game's answer to `request`, which must be a success.
    static json ok(DriverProcess& game, const json& request) {
        json reply = game.call(request);
        EXPECT_TRUE(reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
        return reply.value("result", json());
    }
    /// The connection as the home screen's panel or the match screen's badge shows it.
    static std::string connection(DriverProcess& game) {
        const std::string scene = ok(game, {{"op", "scene"}}).value("name", "");
        const bool home = scene == "HomeScene";
        const json got =
            ok(game, {{"op", "get"}, {"path", home ? "HomeScript" : "Canvas/OnlineIndicator"}});
        const json fields = got.value("fields", json::object());
        const json mine = fields.value(home ? "OnlinePanel" : "OnlineIndicator", json::object());
        return mine.value("connection", "");
    }
    /// Runs frames of the driven game until `done` says so, for at most `limit` of wall time.
    static bool frameUntil(DriverProcess& game, const std::function<bool()>& done,
                           std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            ok(game, {{"op", "frames"}, {"n", 5}});
            std::this_thread::sleep_for(10ms);
        }
        return done();
    }

    /// The home screen of the driven game with the online panel open.
    static void openPanel(DriverProcess& game) {
        ok(game, {{"op", "setpref"}, {"key", "isgameloadedfirst"}, {"int", 1}});
        ok(game, {{"op", "load"}, {"scene", "HomeScene"}});
        ok(game, {{"op", "frames"}, {"n", 10}});
        ok(game, {{"op", "click"}, {"path", "Canvas/Background/PlayOnlineButton"}});
        ok(game, {{"op", "frames"}, {"n", 30}});
    }

    ScratchFolder data_{"online_panel_match"};
};

TEST_F(OnlinePanelMatch, ARoomMadeOnThePanelIsJoinedByItsCodeAndItsMatchPlaysInTheDrivenGame) {
    {
        // The other player's profile, with a control character the room must not pass on.
        DriverProcess guestStore(data_.path / "guest");
        ok(guestStore, {{"op", "setpref"}, {"key", "PlayerName"}, {"string", "Bo\u0007b"}});
        ok(guestStore, {{"op", "setpref"}, {"key", "CurrentSelectedPlayer"}, {"int", 4}});
    }
    DriverProcess game(data_.path / "host", {{"TUMBLESHOT_SERVER", url_}});
    ok(game, {{"op", "setpref"}, {"key", "CurrentSelectedPlayer"}, {"int", 2}});
    ok(game, {{"op", "setpref"}, {"key", "PlayerName"}, {"string", "Ann"}});
    openPanel(game);
    EXPECT_EQ(connection(game), "idle");
    ok(game, {{"op", "click"}, {"path", "Canvas/OnlinePanel/Card/Entries/CreateRoom"}});

    std::string code;
    const auto codeShown = [&] {
        const json label =
            ok(game, {{"op", "get"}, {"path", "Canvas/OnlinePanel/Card/Waiting/Code"}});
        const std::string text = label.value("text", "");
        if (text.rfind("ROOM CODE: ", 0) == 0) code = text.substr(11);
        return !code.empty() && connection(game) == "waiting";
    };
    ASSERT_TRUE(frameUntil(game, codeShown, 20s))
        << "no room code on the panel, or no seat: " << connection(game);
    EXPECT_EQ(code.size(), 5u) << code;

    const std::string guestCommand = std::string(TS_BINARY) + " online --server " + url_ +
                                     " --join " + code + " --autoplay --headless --data-dir " +
                                     (data_.path / "guest").string() + " 2>/dev/null";
    FILE* guest = popen(guestCommand.c_str(), "r");
    ASSERT_NE(guest, nullptr);
    const auto playing = [&] {
        return ok(game, {{"op", "scene"}}).value("name", "") == "VsPlayer" &&
               connection(game) == "playing";
    };
    ASSERT_TRUE(frameUntil(game, playing, 30s)) << "the match did not start: " << connection(game);
    // The driven game aims its first shot: its frames run, one physics step each.
    const double before = ok(game, {{"op", "frames"}, {"n", 1}})["time"].get<double>();
    const double after = ok(game, {{"op", "frames"}, {"n", 50}})["time"].get<double>();
    EXPECT_NEAR(after - before, 50 * 0.02, 1e-6);
    // Each side as its profile has it: this player's own, the other's as the room passed it on.
    const std::vector<std::pair<std::string, std::string>> faces = {
        {"Canvas/Player1/Picture/Name", "Ann"},
        {"Canvas/Player2/Picture/Name", "Bob"},
    };
    for (const auto& [path, name] : faces)
        EXPECT_EQ(ok(game, {{"op", "get"}, {"path", path}}).value("text", ""), name) << path;
    EXPECT_EQ(ok(game, {{"op", "get"}, {"path", "Canvas/Player1/Picture"}}).value("sprite", ""),
              "Pictures/Character2");
    EXPECT_EQ(ok(game, {{"op", "get"}, {"path", "Canvas/Player2/Picture"}}).value("sprite", ""),
              "Pictures/CharacterB4");
    const json badge = ok(game, {{"op", "get"}, {"path", "Canvas/OnlineIndicator/Badge/Label"}});
    EXPECT_TRUE(badge.value("activeInHierarchy", false));
    EXPECT_EQ(badge.value("text", ""), "ONLINE");

    // The driven game leaves: a forfeit, and the other side's result names it the winner.
    ok(game, {{"op", "quit"}});
    EXPECT_EQ(game.exitStatus(), 0);
    std::string out;
    char line[1024];
    while (std::fgets(line, sizeof line, guest)) out += line;
    const int status = pclose(guest);
    EXPECT_NE(out.find("online: seat 2"), std::string::npos) << out;
    EXPECT_NE(out.find("result: player 2 wins"), std::string::npos) << out;
    EXPECT_NE(out.find("the room ended the match: left"), std::string::npos) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;

    // Each side counted the match under the online keys alone: a win there, a forfeit here.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> stores = {
        {"guest", {{"Stats.OnlineMatches", 1}, {"Stats.OnlineWins", 1}, {"Stats.OnlineLosses", 0}}},
        {"host", {{"Stats.OnlineMatches", 1}, {"Stats.OnlineWins", 0}, {"Stats.OnlineLosses", 1}}},
    };
    for (const auto& [side, figures] : stores) {
        SCOPED_TRACE(side);
        DriverProcess reader(data_.path / side);
        auto pref = [&](const std::string& key) {
            return ok(reader, {{"op", "pref"}, {"key", key}, {"kind", "int"}}).get<int>();
        };
        for (const auto& [key, value] : figures) EXPECT_EQ(pref(key), value) << key;
        EXPECT_EQ(pref("Stats.MatchesTwoPeople"), 0);
        EXPECT_EQ(pref("Stats.WinsTwoPeople"), 0);
    }
}

TEST_F(OnlinePanelMatch, TheRoomServerGoingAwayMidMatchTakesThePlayerHomeWithAMessage) {
    DriverProcess game(data_.path / "host", {{"TUMBLESHOT_SERVER", url_}});
    openPanel(game);
    ok(game, {{"op", "click"}, {"path", "Canvas/OnlinePanel/Card/Entries/QuickMatch"}});
    ASSERT_TRUE(frameUntil(
        game, [&] { return connection(game) == "waiting"; }, 20s))
        << connection(game);
    const std::string guestCommand = std::string(TS_BINARY) + " online --server " + url_ +
                                     " --quick --autoplay --headless --data-dir " +
                                     (data_.path / "guest").string() + " >/dev/null 2>&1";
    FILE* guest = popen(guestCommand.c_str(), "r");
    ASSERT_NE(guest, nullptr);
    const auto inMatch = [&] {
        return ok(game, {{"op", "scene"}}).value("name", "") == "VsPlayer";
    };
    ASSERT_TRUE(frameUntil(game, inMatch, 30s));

    server_.reset();  // the room server goes away
    std::string message;
    const auto home = [&] {
        if (ok(game, {{"op", "scene"}}).value("name", "") != "HomeScene") return false;
        message = ok(game, {{"op", "get"}, {"path", "Canvas/Background/OnlineMessage/Text"}})
                      .value("text", "");
        return !message.empty();
    };
    ASSERT_TRUE(frameUntil(game, home, 60s)) << "still in the match, or home without a word";
    EXPECT_EQ(message, "THE ROOM SERVER WENT AWAY.");
    EXPECT_EQ(connection(game), "ended");
    ok(game, {{"op", "quit"}});
    EXPECT_EQ(game.exitStatus(), 0);
    pclose(guest);
}

}  // namespace
}  // namespace ts::test
