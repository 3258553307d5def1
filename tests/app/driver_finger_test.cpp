// The driver on the shipped match scene: numbers out of their type's range are refused (never
// wrapped), a hostile line leaves the game running, and click acts as a finger: refused under a
// full-screen ad or another control, counted as a touch by the idle clock, and `get` gives the
// rectangle a finger presses.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver.h"
#include "app/runtime.h"
#include "platform/log.h"
#include "tests/app/driver_fixture.h"

namespace ts {
namespace {

using nlohmann::json;

// Drives a headless match scene through JSON requests and checks that a refused request leaves the
// game as it was, and that a click is held to the limits of a finger. Every test starts from a
// VsComputer game that has already run five frames, so frame numbers build on that 5. A panel
// opened by one click stays open for the next request, so the order of requests within a test
// matters. Refusals are judged by their error text and by the state found afterwards.
class DriverOnMatchTest : public DriverSession {
  protected:
    DriverOnMatchTest() : DriverSession({.scene = "VsComputer", .offline = true, .quiet = true}) {
        ok({{"op", "frames"}, {"n", 5}});
    }
    // A request the driver refuses fails the test inside ok, so a refused path cannot quietly pass
    // for an inactive object.
    bool active(const std::string& path) {
        return ok({{"op", "get"}, {"path", path}})["activeInHierarchy"].get<bool>();
    }
    /// Brings up a full-screen interstitial as the game would between screens.
    void showInterstitial() {
        // The fixture started the game offline, so the network has to come back before ads are
        // asked for.
        ok({{"op", "network"}, {"reachable", true}});
        ok({{"op", "invoke"},
            {"path", "AdsManager"},
            {"behaviour", "AdsManager"},
            {"operation", "LoadAllInterstitial"}});
        // Gives the load 3 s of game time before the show is asked for.
        ok({{"op", "seconds"}, {"s", 3}});
        ok({{"op", "invoke"},
            {"path", "AdsManager"},
            {"behaviour", "AdsManager"},
            {"operation", "showSettingCloseInterstitial"}});
        ok({{"op", "frames"}, {"n", 2}});
        // A fatal assertion returns from this helper alone, so the calling test would still run on
        // after it fails.
        ASSERT_FALSE(ok({{"op", "ad"}}).is_null());
    }
};

TEST_F(DriverOnMatchTest, OutOfRangeNumbersAreRefusedAndNothingChanges) {
    ok({{"op", "setpref"}, {"key", "coin"}, {"int", 700}});
    struct Case {
        std::string line, fragment;
    };
    // Several integers sit just past a type's edge, where a wrap would give a plausible value:
    // 4294967301 is 2^32 + 5 and would become 5, 4294967297 would become 1, and -2147483649 would
    // become 2147483647.
    const Case cases[] = {
        {R"({"op":"setpref","key":"coin","int":4294967301})", "out of range"},
        {R"({"op":"setpref","key":"coin","int":-2147483649})", "out of range"},
        {R"({"op":"setpref","key":"coin","int":18446744073709551615})", "out of range"},
        {R"({"op":"frames","n":-5})", ">= 0"},
        {R"({"op":"frames","n":4294967297})", "out of range"},
        {R"({"op":"log","since":-1})", ">= 0"},
        {R"({"op":"load","scene":4294967298})", "out of range"},
        {R"({"op":"set","path":"GameManager","behaviour":"gameManager",)"
         R"("field":"cloudTotTurnCount","value":4294967301})",
         "out of range"},
        {R"({"op":"set","path":"AdsManager","behaviour":"AdsManager","field":"idleTime",)"
         R"("value":1e300})",
         "out of range"},
        {R"({"op":"pointer","action":"down","screen":[1e300,0]})", "out of range"},
        {R"({"op":"set","path":"AdsManager","behaviour":"AdsManager","field":"interstitial",)"
         R"("value":"unit"})",
         "shown only: it cannot be set"},
        {R"({"op":"seconds","s":1e308})", "out of range"},
        {R"({"op":"scene","id":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper"},
    };
    for (const Case& c : cases)
        EXPECT_NE(error(c.line).find(c.fragment), std::string::npos) << c.line.substr(0, 120);
    EXPECT_EQ(ok({{"op", "pref"}, {"key", "coin"}, {"kind", "int"}}), 700);
    EXPECT_EQ(ok({{"op", "scene"}})["name"], "VsComputer");
    // The constructor's five frames plus this one give 6, so none of the refused frames and
    // seconds requests advanced the game.
    EXPECT_EQ(ok({{"op", "frames"}, {"n", 1}})["frame"], 6);
}

TEST_F(DriverOnMatchTest, ClickIsRefusedWhereAFingerWouldPressSomethingElse) {
    click("Canvas/Back");
    ASSERT_TRUE(active("Canvas/ExitPanel"));
    struct Case {
        std::string path, fragment;
    };
    const Case underPanel[] = {
        {"Canvas/Share", "covered by Canvas/ExitPanel"},
        {"Canvas/Back", "covered by Canvas/ExitPanel"},
        {"Canvas/VictoryPanel/PrizeDisplay/Collect", "inactive"},
        {"Canvas/ExitPanel", "has no button"},
    };
    for (const Case& c : underPanel)
        EXPECT_NE(error(json{{"op", "click"}, {"path", c.path}}.dump()).find(c.fragment),
                  std::string::npos)
            << c.path;
    EXPECT_TRUE(active("Canvas/ExitPanel"));  // nothing under the panel was pressed

    click("Canvas/ExitPanel/Card/No");
    EXPECT_FALSE(active("Canvas/ExitPanel"));
    showInterstitial();
    EXPECT_NE(error(R"({"op":"click","path":"Canvas/Back"})").find("full-screen ad"),
              std::string::npos);
    // Back opens this panel when pressed, as at the start of the test, so a closed panel shows
    // that the refused click did nothing.
    EXPECT_FALSE(active("Canvas/ExitPanel"));
}

TEST_F(DriverOnMatchTest, AClickRestartsTheIdleClock) {
    // With a limit of 5 s, neither 4 s wait reaches it alone but the two together pass it, so the
    // outcome tells whether the clicks reset the clock.
    ok({{"op", "set"},
        {"path", "AdsManager"},
        {"behaviour", "AdsManager"},
        {"field", "idleTime"},
        {"value", 5}});
    ok({{"op", "seconds"}, {"s", 4}});
    click("Canvas/Back");
    click("Canvas/ExitPanel/Card/No");
    ok({{"op", "seconds"}, {"s", 4}});
    EXPECT_FALSE(active("AdsManager/IdlePanel")) << "8 s after the start, 4 s after a click";
    ok({{"op", "seconds"}, {"s", 1.5}});
    EXPECT_TRUE(active("AdsManager/IdlePanel")) << "5.5 s after the last click";
}

TEST_F(DriverOnMatchTest, GetGivesTheRectangleAFingerPresses) {
    click("Canvas/Back");
    json no = ok({{"op", "get"}, {"path", "Canvas/ExitPanel/Card/No"}});
    // Fatal, because the four indexed reads below need all the entries.
    ASSERT_EQ(no["rect"].size(), 4u);
    float x = no["rect"][0], y = no["rect"][1], w = no["rect"][2], h = no["rect"][3];
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // The entries are a corner and a size, so x = 100 with w = 40 gives a centre at 120.
    json centre = json::array({x + w / 2, y + h / 2});
    ok({{"op", "pointer"}, {"action", "down"}, {"screen", centre}});
    // A frame runs between down and up, so the press and the lift fall in different frames.
    ok({{"op", "frames"}, {"n", 1}});
    ok({{"op", "pointer"}, {"action", "up"}, {"screen", centre}});
    ok({{"op", "frames"}, {"n", 1}});
    EXPECT_FALSE(active("Canvas/ExitPanel"));
}

}  // namespace
}  // namespace ts
