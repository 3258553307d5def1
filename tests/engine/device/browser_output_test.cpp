// A link is handed to the desktop's opener in the background: what the opener and the browser
// print goes to the log file, not the player's terminal, and the address reaches it as it is.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/device/url_launch.h"
#include "platform/log.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Launches a small shell script in place of the desktop's opener and checks where its output goes
// and what address it was given. The fixture makes a folder per test process, writes the script
// there and waits for the file it leaves, since the launch does not wait for the script to end.
// The tests cover an open log file, no log file and an opener that does not exist.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BrowserOutputTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::path(::testing::TempDir()) / ("opener_" + std::to_string(::getpid()));
    fs::path log = folder / "tumbleshot.log";
    fs::path opened = folder / "opened";

    void SetUp() override {
        // An opened file left by an earlier run would end the wait before the script had run.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Log::setEcho(true);
    }
    void TearDown() override {
        Log::setEcho(false);
        // The log file lies in the folder, so it is closed before the folder is removed.
        Log::closeFile();
        fs::remove_all(folder);
    }
    // A stand-in for xdg-open that complains the way browsers do, then notes what it was given.
    std::string opener() {
        const fs::path path = folder / "fake-open";
        // The address is written to a .part file and then renamed, so opened appears only once it
        // is complete and readText cannot see half of it.
        std::ofstream(path) << "#!/bin/sh\n"
                            << "echo 'Gtk-WARNING **: cannot open display' >&2\n"
                            << "echo 'Opening in existing browser session.'\n"
                            << "printf '%s' \"$1\" > '" << opened.string() << ".part'\n"
                            << "mv '" << opened.string() << ".part' '" << opened.string() << "'\n";
        chmod(path.c_str(), 0755);
        return path.string();
    }
    bool waitForOpened() {
        // Looks every 10 ms, at most 500 times, so it gives up after about 5 seconds.
        for (int i = 0; i < 500 && !fs::exists(opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(opened);
    }
};

TEST_F(BrowserOutputTest, TheBrowsersOwnLinesGoToTheLogFile) {
    ASSERT_TRUE(Log::openFile(log.string(), Log::lineCount()));
    // A shell parsing this text would run touch, with ${IFS} as the space, and create x in the
    // folder; the check for x below would then fail.
    const std::string url =
        "https://example.com/?q=$(touch${IFS}" + (folder / "x").string() + ")&s=`id`;echo \"hi\"";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(launchUrlOpener(url, opener()));
    const bool done = waitForOpened();
    // Both captures end before the assertion, because a failed ASSERT_TRUE leaves the test at once
    // and would leave them running.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "");
    EXPECT_EQ(readText(opened), url);  // handed over as data, never run
    EXPECT_FALSE(fs::exists(folder / "x"));
    // The script prints both lines before it makes opened, so they have been printed by now.
    const std::string written = readText(log);
    EXPECT_NE(written.find("Gtk-WARNING **: cannot open display"), std::string::npos);
    EXPECT_NE(written.find("Opening in existing browser session."), std::string::npos);
}

TEST_F(BrowserOutputTest, NoLogFileMeansTheLinesAreDropped) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(launchUrlOpener("https://example.com/", opener()));
    const bool done = waitForOpened();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(done);
}

TEST_F(BrowserOutputTest, AMissingOpenerIsAWarning) {
    // Marks where the log stands now, so that the search below starts at lines added by this
    // launch.
    const std::size_t from = Log::lineCount();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(launchUrlOpener("https://example.com/", (folder / "no-opener").string()));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[warning] openURL:"), std::string::npos) << err;
    EXPECT_TRUE(Log::contains("cannot be opened in a browser", from));
}

}  // namespace
}  // namespace ts
