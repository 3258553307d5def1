// The automation driver: every core operation, bad lines, and the process's end of input.

#include "app/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/runtime.h"
#include "platform/log.h"
#include "tests/app/driver_fixture.h"
#include "tests/app/driver_process.h"

namespace ts {
namespace {

using nlohmann::json;

// Sends JSON requests to the driver and checks both the replies and the game state behind them.
// Tests built on this fixture talk to a driver inside the test process, started on the EngineCheck
// scene, so they can also reach the log and the driver object directly. The DriverProcessTest
// cases start the real binary instead, because exit status and stored data belong to a whole
// process. Frames advance when a request asks for them, so tests that press and release a key or
// the pointer run frames in between.
class DriverTest : public DriverSession {
  protected:
    DriverTest() : DriverSession({.scene = "EngineCheck"}) {}
};

// The numbers fix the step at a sixtieth of a second: 30 frames give 0.5 s, and one more second
// adds 60 frames to reach 90. Asking for zero frames is valid and leaves the count at 90.
TEST_F(DriverTest, FramesAndSecondsAdvanceTimeOnlyWhenAsked) {
    json before = ok({{"op", "scene"}});
    EXPECT_EQ(before["name"], "EngineCheck");
    json r = ok({{"id", 7}, {"op", "frames"}, {"n", 30}});
    EXPECT_EQ(r["frame"], 30);
    EXPECT_NEAR(r["time"].get<double>(), 0.5, 1e-6);
    r = ok({{"op", "seconds"}, {"s", 1.0}});
    EXPECT_EQ(r["frame"], 90);
    EXPECT_EQ(ask({{"id", "x"}, {"op", "scene"}})["id"], "x");
    EXPECT_EQ(ok({{"op", "frames"}, {"n", 0}})["frame"], 90);
}

TEST_F(DriverTest, FindGetSetAndInvokeReachBehaviourFields) {
    json found = ok({{"op", "find"}, {"tag", "Piece"}});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1]["path"], "Board/Piece1");
    EXPECT_EQ(ok({{"op", "find"}, {"behaviour", "Orbiter"}}).size(), 3u);
    EXPECT_EQ(ok({{"op", "find"}, {"name", "Board"}}).size(), 1u);

    // A path step may be a child's name or its index from zero, so Board/1 and Board/Piece1 reach
    // the same object.
    json piece = ok({{"op", "get"}, {"path", "Board/1"}});
    EXPECT_EQ(piece["name"], "Piece1");
    EXPECT_EQ(piece["tag"], "Piece");
    EXPECT_TRUE(piece["activeInHierarchy"].get<bool>());
    EXPECT_FLOAT_EQ(piece["fields"]["Orbiter"]["radius"].get<float>(), 0.5f);
    EXPECT_EQ(ok({{"op", "get"}, {"path", "#Piece"}})["name"], "Piece0");

    // Written through the name and read back through the index, so the change must have landed on
    // the object itself. The new 0.25 differs from the 0.5 read above, so a set that did nothing
    // would show.
    ok({{"op", "set"},
        {"path", "Board/Piece1"},
        {"behaviour", "Orbiter"},
        {"field", "radius"},
        {"value", 0.25}});
    EXPECT_FLOAT_EQ(
        ok({{"op", "get"}, {"path", "Board/1"}})["fields"]["Orbiter"]["radius"].get<float>(),
        0.25f);
    // Laps is set to 5 first so that the 0 read at the end can come from resetLaps and not from a
    // starting value; no frames are requested in between that could alter the field.
    ok({{"op", "set"},
        {"path", "Board/0"},
        {"behaviour", "Orbiter"},
        {"field", "laps"},
        {"value", 5}});
    ok({{"op", "invoke"},
        {"path", "Board/0"},
        {"behaviour", "Orbiter"},
        {"operation", "resetLaps"}});
    EXPECT_EQ(ok({{"op", "get"}, {"path", "Board/0"}})["fields"]["Orbiter"]["laps"], 0);
}

TEST_F(DriverTest, PrefsLogAndLoad) {
    ok({{"op", "setpref"}, {"key", "coin"}, {"int", 2500}});
    ok({{"op", "setpref"}, {"key", "PlayerName"}, {"string", "Guest42"}});
    EXPECT_EQ(ok({{"op", "pref"}, {"key", "coin"}, {"kind", "int"}}), 2500);
    EXPECT_EQ(ok({{"op", "pref"}, {"key", "PlayerName"}, {"kind", "string"}}), "Guest42");
    EXPECT_EQ(ok({{"op", "pref"}, {"key", "absent"}, {"kind", "string"}}), "");

    json log = ok({{"op", "log"}});
    // The next value is a cursor: passing it back as since returns the lines logged after this
    // reply. One line logged in between gives one line back and moves the cursor on by one, so the
    // log requests must add no lines of their own.
    std::size_t next = log["next"];
    Log::info("a line for the driver");
    json later = ok({{"op", "log"}, {"since", next}});
    ASSERT_EQ(later["lines"].size(), 1u);
    EXPECT_EQ(later["lines"][0], "a line for the driver");
    EXPECT_EQ(later["next"], next + 1);

    EXPECT_EQ(ok({{"op", "load"}, {"scene", 90}})["name"], "EngineCheck");
    ok({{"op", "quit"}});
    EXPECT_TRUE(driver.quitRequested());
}

TEST_F(DriverTest, BadLinesGetErrorsAndTheRunGoesOn) {
    struct Case {
        std::string line;
        std::string fragment;
    };
    // The table covers lines that cannot be read as a request, missing or mistyped arguments, and
    // well-formed requests that name something absent. A fragment may match anywhere in the
    // message.
    const Case cases[] = {
        {"", "blank line"},
        {" \t \r", "blank line"},
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"id":1})", "missing \"op\""},
        {R"({"op":"dance"})", "unknown op"},
        {R"({"op":"frames"})", "missing argument \"n\""},
        {R"({"op":"frames","n":"ten"})", "must be a whole number"},
        {R"({"op":"frames","n":-1})", ">= 0"},
        {R"({"op":"get","path":"Nowhere/3"})", "no object at path"},
        {R"({"op":"get","path":"Board/9"})", "no object at path"},
        {R"({"op":"set","path":"Board/0","behaviour":"Orbiter","field":"radius","value":"big"})",
         "takes a number"},
        {R"({"op":"set","path":"Board/0","behaviour":"Orbiter","field":"nope","value":1})",
         "no field"},
        {R"({"op":"set","path":"Board/0","behaviour":"Ghost","field":"radius","value":1})",
         "no behaviour Ghost"},
        {R"({"op":"invoke","path":"Board/0","behaviour":"Orbiter","operation":"fly"})",
         "no operation"},
        {R"({"op":"find"})", "find needs one of"},
        {R"({"op":"pref","key":"coin","kind":"float"})", "\"int\" or \"string\""},
        {R"({"op":"load","scene":"Atlantis"})", "not in the build"},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases)
        EXPECT_NE(error(c.line).find(c.fragment), std::string::npos) << c.line;
    // Loading an unknown scene is the game's own error too, shown on the terminal.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\"Atlantis\" is not in the build"),
              std::string::npos);
    // The count is 1 because the rejected frames requests, including the one asking for -1, added
    // nothing to the same driver.
    EXPECT_EQ(ok({{"op", "frames"}, {"n", 1}})["frame"], 1);
    EXPECT_EQ(ok({{"op", "scene"}})["name"], "EngineCheck");
}

TEST(DriverProcessTest, EndOfInputExitsCleanlyWithOneReplyPerLine) {
    std::string dir = ::testing::TempDir() + "driver_process";
    // The shell's printf repeats its format for each argument, so five arguments become five input
    // lines, the third empty and the fourth two spaces. When printf ends, the game meets the end
    // of its input without a quit request. Its stderr is discarded, which leaves stdout to parse
    // as replies.
    std::string command = std::string(
                              "printf '%s\\n' '{\"op\":\"frames\",\"n\":5}' 'garbage' '' '  ' "
                              "'{\"op\":\"scene\"}' | ") +
                          TS_BINARY + " --driver --data-dir " + dir + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<json> replies;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) replies.push_back(json::parse(buffer));
    int status = pclose(pipe);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_TRUE(replies[0]["ok"].get<bool>());
    // A blank line is answered with a failure and not skipped, which keeps replies and input lines
    // in step.
    for (int blankOrBad : {1, 2, 3}) EXPECT_FALSE(replies[blankOrBad]["ok"].get<bool>());
    EXPECT_EQ(replies[4]["result"]["name"], "Splash");
}

TEST(DriverProcessTest, YesOnTheExitPanelEndsTheRunAsTheGameQuits) {
    const std::filesystem::path dir =
        ::testing::TempDir() + "driver_quit_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    {
        test::DriverProcess game(dir);
        // Stored as 1 so that the 0 read by the second process must have been written during this
        // run.
        game.ok({{"op", "setpref"}, {"key", "showAppUpdate"}, {"int", 1}});
        game.ok({{"op", "network"}, {"reachable", false}});
        game.ok({{"op", "load"}, {"scene", "HomeScene"}});
        game.ok({{"op", "frames"}, {"n", 3}});
        // Back is held over 30 frames, then released for 30 more, so the game sees both changes
        // and has time to react.
        for (bool held : {true, false}) {
            game.ok({{"op", "key"}, {"key", "back"}, {"held", held}});
            game.ok({{"op", "frames"}, {"n", 30}});
        }
        json home = game.call({{"op", "find"}, {"behaviour", "HomeScript"}})["result"][0];
        json fields = game.call({{"op", "get"}, {"path", home["path"]}})["result"]["fields"];
        // An object field reads as its path, so child steps can be appended: /0/1 is the second
        // child of the panel's first child.
        const std::string exitPanel = fields["HomeScript"]["ExitPanel"];
        game.ok({{"op", "click"}, {"path", exitPanel + "/0/1"}});
        // The frames stop where the game quits; that reply is the run's last.
        EXPECT_TRUE(game.call({{"op", "frames"}, {"n", 30}}).value("ok", false));
        EXPECT_TRUE(game.call({{"op", "scene"}}).is_null()) << "the run goes on after quitting";
        EXPECT_EQ(game.exitStatus(), 0);
    }
    test::DriverProcess again(dir);
    json stored = again.call({{"op", "pref"}, {"key", "showAppUpdate"}, {"kind", "int"}});
    EXPECT_EQ(stored["result"], 0) << "the home screen hears the quit and writes showAppUpdate";
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

TEST_F(DriverTest, ControlsArePlayedAsAFingerWould) {
    ok({{"op", "frames"}, {"n", 1}});
    click("Canvas/CountButton");
    json label = ok({{"op", "get"}, {"path", "Canvas/CountButton/Label"}});
    EXPECT_EQ(label["text"], "Clicked 1");
    json button = ok({{"op", "get"}, {"path", "Canvas/CountButton"}});
    EXPECT_TRUE(button["interactable"].get<bool>());
    EXPECT_EQ(button["color"].size(), 4u);

    // The slide is checked from two sides: the value ClickCounter received and the value the
    // slider itself reports.
    ok({{"op", "slide"}, {"path", "Canvas/Slider"}, {"value", 0.5}});
    json canvas = ok({{"op", "get"}, {"path", "Canvas"}});
    EXPECT_FLOAT_EQ(canvas["fields"]["ClickCounter"]["sliderValue"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(ok({{"op", "get"}, {"path", "Canvas/Slider"}})["value"].get<float>(), 0.5f);

    EXPECT_NE(error(R"({"op":"click","path":"Board"})"), "");
    EXPECT_NE(error(R"({"op":"slide","path":"Canvas/CountButton","value":1})"), "");
}

TEST_F(DriverTest, PointerAndScreenshotGoThroughTheBackends) {
    ok({{"op", "frames"}, {"n", 1}});
    // The button sits at 80% of the screen's height, centred: (225, 640) on a 450 x 800 screen.
    ok({{"op", "pointer"}, {"action", "down"}, {"screen", {225, 640}}});
    // Running a frame between down and up lets the game see the press and the release as separate
    // states.
    ok({{"op", "frames"}, {"n", 1}});
    ok({{"op", "pointer"}, {"action", "up"}, {"screen", {225, 640}}});
    ok({{"op", "frames"}, {"n", 1}});
    EXPECT_EQ(ok({{"op", "get"}, {"path", "Canvas/CountButton/Label"}})["text"], "Clicked 1");
    EXPECT_NE(error(R"({"op":"pointer","action":"wiggle","screen":[1,1]})").find("action"),
              std::string::npos);
    EXPECT_NE(error(R"({"op":"pointer","action":"down"})").find("world"), std::string::npos);

    std::string file = ::testing::TempDir() + "driver_shot_" + std::to_string(::getpid()) + ".png";
    json shot = ok({{"op", "screenshot"}, {"path", file}});
    EXPECT_EQ(shot["width"], 450);
    EXPECT_EQ(shot["height"], 800);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace ts
