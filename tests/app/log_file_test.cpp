// Where log lines go: every line to the log file in the data folder, kept to its size; warnings
// and errors to the terminal, information lines there only with --verbose.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "tests/app/cli_run.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Checks which log lines reach the terminal, the log file and memory. The tests on the EchoedLog
// fixture and the memory test call Log inside the test process; the last two start the game and
// read its output and, in one case, its tumbleshot.log. Log keeps its settings, open file and
// lines for the whole process, so tests start from a line count or a cleared log and put the
// settings back. A file that cannot be opened reads here as empty text.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search restarts one character after each hit, so overlapping hits count too: aa is found
// twice in aaa.
int occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

/// Echoes to the terminal for one test, as the game does, and restores the tests' quiet.
class EchoedLog : public ::testing::Test {
  protected:
    void SetUp() override { Log::setEcho(true); }
    // Runs even when a test stops early at a failed ASSERT, so an open file or a changed setting
    // cannot carry over into the next test.
    void TearDown() override {
        Log::closeFile();
        Log::setVerbose(false);
        Log::setEcho(false);
    }
};

TEST_F(EchoedLog, InformationReachesTheTerminalOnlyWhenVerbose) {
    struct Case {
        bool verbose;
        bool infoShown;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        Log::setVerbose(c.verbose);
        ::testing::internal::CaptureStderr();
        Log::info("quiet-info-line");
        Log::warning("loud-warning-line");
        Log::error("loud-error-line");
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal.find("[info] quiet-info-line") != std::string::npos, c.infoShown)
            << terminal;
        EXPECT_NE(terminal.find("[warning] loud-warning-line"), std::string::npos) << terminal;
        EXPECT_NE(terminal.find("[error] loud-error-line"), std::string::npos) << terminal;
    }
    EXPECT_TRUE(Log::contains("quiet-info-line")) << "the game's own reading of its log";
}

TEST_F(EchoedLog, TheFileGetsEveryLineFromTheFirstAskedFor) {
    ScratchFolder folder("log_lines");
    Log::info("before-the-run");
    // Line counts serve as positions: this one stands after before-the-run, so openFile also
    // writes the early warning already held in memory and leaves out the line before it.
    const std::size_t first = Log::lineCount();
    ::testing::internal::CaptureStderr();
    Log::warning("early-warning");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("early-warning"), std::string::npos);
    const fs::path file = folder.path / "sub" / "game.log";
    ASSERT_TRUE(Log::openFile(file.string(), first));
    Log::info("later-info");
    Log::closeFile();
    Log::info("after-closing");
    const std::string text = readText(file);
    EXPECT_EQ(text.find("before-the-run"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] early-warning\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] later-info\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after-closing"), std::string::npos) << text;
}

TEST_F(EchoedLog, TheFileIsMovedAsideAtItsSizeSoTwoFilesHoldTheLatestLines) {
    ScratchFolder folder("log_rotate");
    const fs::path file = folder.path / "game.log";
    const std::size_t limit = 2000;
    ASSERT_TRUE(Log::openFile(file.string(), Log::lineCount(), limit));
    Log::setEcho(false);
    for (int i = 0; i < 500; ++i) Log::info("line number " + std::to_string(i));
    Log::closeFile();
    EXPECT_LE(fs::file_size(file), limit);
    const fs::path older = folder.path / "game.log.1";
    ASSERT_TRUE(fs::exists(older));
    // The file moved aside may run up to 100 bytes past the limit; the current one may not pass it
    // at all.
    EXPECT_LE(fs::file_size(older), limit + 100);
    EXPECT_NE(readText(file).find("line number 499\n"), std::string::npos);
    EXPECT_EQ(readText(older).find("line number 0\n"), std::string::npos) << "the oldest are gone";

    // A file left over the size by an earlier run is moved aside when it is opened again.
    std::ofstream(file, std::ios::app) << std::string(limit, 'x') << "\n";
    ASSERT_TRUE(Log::openFile(file.string(), Log::lineCount(), limit));
    Log::info("fresh start");
    Log::closeFile();
    EXPECT_EQ(readText(file).find("xxxx"), std::string::npos);
}

// The version check alone logs three lines a physics step: a session in a window would grow
// the log in memory without end.
TEST(LogFileTest, MemoryKeepsTheLatestLinesAndCountsThemAll) {
    Log::clear();
    for (std::size_t i = 0; i < kLogLinesKept + 10; ++i) Log::info("kept " + std::to_string(i));
    EXPECT_EQ(Log::lineCount(), kLogLinesKept + 10);
    // Positions count every line since the clear, dropped ones included. Asking from 0 reaches
    // back past the ten dropped lines, so the answer starts at kept 10, while asking from
    // kLogLinesKept + 8 still yields the last two.
    const std::vector<std::string> all = Log::linesSince(0);
    ASSERT_EQ(all.size(), kLogLinesKept);
    EXPECT_EQ(all.front(), "kept 10");
    EXPECT_EQ(Log::linesSince(kLogLinesKept + 8),
              (std::vector<std::string>{"kept " + std::to_string(kLogLinesKept + 8),
                                        "kept " + std::to_string(kLogLinesKept + 9)}));
    EXPECT_FALSE(Log::contains("kept 0")) << "the oldest line is gone";
    EXPECT_TRUE(Log::contains("kept " + std::to_string(kLogLinesKept + 9), kLogLinesKept));
    Log::clear();
}

TEST(LogFileTest, TheGameKeepsInformationInItsLogFileAndOffTheTerminal) {
    ScratchFolder data("log_game");
    const std::string run =
        "--headless --frames 120 --scene VsComputer --data-dir " + data.path.string();
    // The order of the redirections matters: stderr is first sent to the pipe, then stdout alone
    // is discarded, so out holds just what the game writes to stderr. The other way round both
    // would be lost.
    GameRun quiet = runGame(run, "2>&1 >/dev/null");
    EXPECT_EQ(quiet.status, 0) << quiet.out;
    EXPECT_EQ(quiet.out.find("[info]"), std::string::npos) << quiet.out;
    const std::string logged = readText(data.path / "tumbleshot.log");
    EXPECT_NE(logged.find("[info] "), std::string::npos) << logged;

    GameRun verbose = runGame(run + " --verbose", "2>&1 >/dev/null");
    EXPECT_NE(verbose.out.find("[info] "), std::string::npos) << verbose.out;

    // A warning reaches both: a configuration file that is not JSON.
    const fs::path bad = data.path / "bad.json";
    std::ofstream(bad) << "[1, 2";
    GameRun warned = runGame(run + " --config " + bad.string(), "2>&1 >/dev/null");
    EXPECT_NE(warned.out.find("[warning] "), std::string::npos) << warned.out;
    EXPECT_EQ(warned.out.find("[info]"), std::string::npos) << warned.out;
    EXPECT_NE(readText(data.path / "tumbleshot.log").find("bad.json"), std::string::npos);
}

TEST(LogFileTest, ADataFolderThatCannotBeWrittenGivesOneWarningAndTheGameRuns) {
    ScratchFolder folder("log_blocked");
    // A folder below a plain file cannot be made, whoever runs the test.
    const fs::path blocker = folder.path / "plain-file";
    std::ofstream(blocker) << "not a folder";
    GameRun r = runGame("--headless --frames 30 --data-dir " + (blocker / "data").string());
    EXPECT_EQ(r.status, 0) << r.out;
    // Exactly one: the message must appear, and must not repeat as more lines are logged.
    EXPECT_EQ(occurrences(r.out, "no log file"), 1) << r.out;
}

}  // namespace
}  // namespace ts::test
