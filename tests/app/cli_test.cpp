// The command line as a player meets it: help on every command, the version, the names of the
// scenes when one is wrong, counts in good English, and a --config file that is not there or an
// empty --data-dir.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "app/options.h"
#include "app/simulate.h"
#include "tests/app/cli_run.h"

namespace ts::test {
namespace {

// A text shorter than the prefix compares unequal instead of throwing, so a run that printed
// nothing simply fails the check.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Standard error is dropped here, so the usage has to be on standard output and has to be the very
// first thing there.
TEST(CliTest, EveryCommandAnswersHelpWithItsUsage) {
    struct Case {
        std::string args, usage;
    };
    // Several rows put the help flag after a value that is no number, after a zero count, or where
    // another flag expects its value. Help has to win in each, with status 0.
    const Case cases[] = {
        {"--help", "usage: tumbleshot [options]"},
        {"-h", "usage: tumbleshot [options]"},
        {"--driver --help", "usage: tumbleshot [options]"},
        {"--headless --frames nine -h", "usage: tumbleshot [options]"},
        {"--scene --help", "usage: tumbleshot [options]"},
        {"simulate --help", "usage: tumbleshot simulate"},
        {"simulate -h", "usage: tumbleshot simulate"},
        {"simulate --matches --help", "usage: tumbleshot simulate"},
        {"simulate --matches 0 -h", "usage: tumbleshot simulate"},
    };
    for (const Case& c : cases) {
        GameRun r = runGame(c.args, "2>/dev/null");
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.out;
        EXPECT_TRUE(startsWith(r.out, c.usage)) << c.args << "\n" << r.out;
        // The emptiness test must come first, because back() on an empty string is undefined.
        EXPECT_TRUE(!r.out.empty() && r.out.back() == '\n') << c.args;
    }
}

// The character after the flag must be a space, comma or newline, so "--frame" is not found inside
// "--frames". The name goes into the pattern unescaped and so must hold no regex special
// characters.
bool listsFlag(const std::string& usage, std::string_view flag) {
    // A flag heads its line ("  --seed S") or follows another on it ("  --help, -h").
    return std::regex_search(usage, std::regex("(\n  |, )" + std::string(flag) + "[ ,\n]"));
}

// The flag tables drive the test, so a flag added to a table without a line in the help fails
// here. Game flags are also parsed one at a time, while simulate flags are only looked up.
TEST(CliTest, EveryAcceptedFlagIsInItsHelpAndIsAccepted) {
    for (const Flag& flag : gameFlags()) {
        EXPECT_TRUE(listsFlag(usageText(), flag.name)) << flag.name;
        // These two have already been looked up in the usage; only the parse is skipped.
        if (flag.name == "--help" || flag.name == "-h") continue;
        std::vector<std::string> args = {std::string(flag.name)};
        // The path of the game's own binary names a file that exists, which "1" would not.
        if (flag.takesValue) args.push_back(flag.name == "--config" ? TS_BINARY : "1");
        std::string error;
        EXPECT_TRUE(parseOptions(args, error)) << flag.name << ": " << error;
    }
    for (const Flag& flag : simulateFlags())
        EXPECT_TRUE(listsFlag(simulateUsageText(), flag.name)) << flag.name;
}

// The second row differs only in its config, so 2.5 instead of 1.0 shows that the number is read
// from there. The whole output is compared, so one extra line on standard output fails.
TEST(CliTest, VersionIsTheConfiguredOne) {
    ScratchFolder folder("cli_version");
    const std::string config = (folder.path / "newer.json").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game reads it.
    std::ofstream(config) << R"({"app": {"version": "2.5"}})";
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {{"--version", "tumbleshot 1.0\n"},
                          {"--version --config " + config, "tumbleshot 2.5\n"}};
    for (const Case& c : cases) {
        GameRun r = runGame(c.args, "2>/dev/null");
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out, c.says) << c.args;
    }
}

TEST(CliTest, AnUnknownSceneListsTheScenesOfTheBuild) {
    ScratchFolder data("cli_scene");
    GameRun r =
        runGame("--headless --frames 1 --scene NoSuchScene --data-dir " + data.path.string());
    EXPECT_EQ(r.status, 2) << r.out;
    for (const char* scene : {"Splash (0)", "HomeScene (1)", "VsComputer (2)", "VsPlayer (3)"})
        EXPECT_NE(r.out.find(scene), std::string::npos) << scene << "\n" << r.out;
}

// An empty plural means the singular plus "s", and only exactly 1 takes the singular: 0 gives "0
// frames" and -1 gives "-1 turns".
TEST(CliTest, CountsTakeTheNounThatFitsThem) {
    struct Case {
        long long count;
        const char* singular;
        const char* plural;
        const char* says;
    };
    const Case cases[] = {
        {1, "frame", "", "1 frame"},          {0, "frame", "", "0 frames"},
        {2, "frame", "", "2 frames"},         {1, "match", "matches", "1 match"},
        {3, "match", "matches", "3 matches"}, {-1, "turn", "", "-1 turns"},
    };
    for (const Case& c : cases) EXPECT_EQ(counted(c.count, c.singular, c.plural), c.says);

    ScratchFolder data("cli_count");
    GameRun one = runGame("--headless --frames 1 --data-dir " + data.path.string(), "2>/dev/null");
    // The bracket straight after the noun makes "1 frames (" fail.
    EXPECT_NE(one.out.find("ran 1 frame ("), std::string::npos) << one.out;
}

// The leading newline ties the count to the start of a line, so "11 match" cannot pass, and the
// colon right after "job" rules out "jobs".
TEST(CliTest, SimulateCountsOneMatchAndOneJobInTheSingular) {
    GameRun r = runGame("simulate --matches 1 --max-seconds 20", "2>/dev/null");
    EXPECT_NE(r.out.find("\n1 match, 1 job: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("with 1 job ("), std::string::npos) << r.out;
}

TEST(CliTest, AMissingConfigFileOrAnEmptyDataFolderIsAnErrorAndABadConfigAWarning) {
    ScratchFolder folder("cli_config");
    // Nothing writes this file, and the scratch folder starts out empty, so the path is sure to be
    // missing.
    const std::string missing = (folder.path / "absent.json").string();
    const std::string bad = (folder.path / "bad.json").string();
    std::ofstream(bad) << "{ not json";
    // The leading space lets this be added straight to the end of a row's arguments.
    const std::string data = " --data-dir " + (folder.path / "data").string();
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // A missing config ends even --version with status 2, while one that exists but does not parse
    // leaves the run at status 0 with a warning. The quotes in the last row make the shell pass a
    // real empty argument; without them the flag would have no value at all.
    const Case cases[] = {
        {"--headless --frames 1 --config " + missing + data, 2, "no such file"},
        {"--version --config " + missing, 2, "no such file"},
        {"simulate --matches 1 --config " + missing, 2, "no such file"},
        {"--headless --frames 1 --config " + bad + data, 0, "[warning]"},
        // An empty folder name would quietly mean the default folder.
        {"--headless --frames 1 --data-dir ''", 2, "--data-dir needs a folder name"},
    };
    for (const Case& c : cases) {
        // Both streams are read, so a row need not say which one carries its message.
        GameRun r = runGame(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

}  // namespace
}  // namespace ts::test
