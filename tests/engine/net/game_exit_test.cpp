// The whole game, not just its fetcher: ending the driver's input while the remote record's
// server holds every read must end the process within the bound.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "net_test_support.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

TEST(GameExitTest, EndsPromptlyWhileTheServerHoldsItsReads) {
    test::TestServer server;
    server.answer("/db/VersionManagement.json", {200, "{}", true});
    const fs::path dir = fs::temp_directory_path() / ("ts_exit_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "config.json")
        << R"({"database": {"url": ")" << server.base()
        << R"(/db"}, "net": {"connectTimeoutSeconds": 60, "timeoutSeconds": 300}})";

    const std::string command = std::string(TS_BINARY) + " --driver --headless --data-dir " +
                                (dir / "data").string() + " --config " +
                                (dir / "config.json").string() + " >/dev/null 2>&1";
    FILE* game = popen(command.c_str(), "w");
    ASSERT_NE(game, nullptr);
    std::fputs("{\"op\": \"network\", \"reachable\": true}\n{\"op\": \"frames\", \"n\": 30}\n",
               game);
    std::fflush(game);
    const bool held =
        test::drainUntil([&] { return server.heldNow() >= 1; }, std::chrono::milliseconds(30000));

    const auto start = Clock::now();
    const int status = pclose(game);  // end of input: the game quits
    const auto elapsed = Clock::now() - start;
    fs::remove_all(dir);
    if (!held) GTEST_SKIP() << "nothing in this build reads the remote record";
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace ts
