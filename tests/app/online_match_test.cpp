// `tumbleshot online`: its command line, and two real game processes playing one match through
// the real room server (skipped where Node 22 is missing).

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/app/cli_run.h"
#include "tests/engine/online/room_server_process.h"

namespace ts {
namespace {

using namespace std::chrono_literals;

TEST(OnlineOptions, AWellFormedLineAndEachMistakeInIt) {
    std::string error;
    auto ok = parseOnlineOptions({"--server", "ws://127.0.0.1:2567", "--join", "ab-c d1",
                                  "--autoplay", "--headless", "--seed", "9", "--data-dir", "d"},
                                 error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->entry, RoomEntry::Join);
    EXPECT_EQ(ok->code, "ABCD1") << "upper-cased, spaces and dashes dropped";
    EXPECT_TRUE(ok->autoplay && ok->headless);
    EXPECT_EQ(ok->seed, 9u);
    EXPECT_EQ(ok->dataDir, "d");

    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--create"}, "--server URL is needed"},
        {{"--server", "http://x", "--create"}, "ws:// or wss://"},
        {{"--server", "ws://x"}, "one of --quick"},
        {{"--server", "ws://x", "--quick", "--create"}, "one of --quick"},
        {{"--server", "ws://x", "--join"}, "--join needs a value"},
        {{"--server", "ws://x", "--join", "--", "--quick"}, "--join needs a value"},
        {{"--server", "ws://x", "--quick", "--seed", "-1"}, "--seed needs a whole number"},
        {{"--server", "ws://x", "--quick", "--frames", "3"}, "unknown argument: --frames"},
    };
    for (const auto& [args, reason] : refused) {
        error.clear();
        EXPECT_FALSE(parseOnlineOptions(args, error)) << args.back();
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(OnlineCommand, BadInputIsAMessageAndStatusTwo) {
    test::GameRun run = test::runGame("online --server ws://127.0.0.1:1 --join");
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("--join needs a value"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("usage: tumbleshot online"), std::string::npos) << run.out;
}

/// A game process whose standard output is read as it comes.
class GameProcess {
  public:
    explicit GameProcess(const std::string& args) {
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 " +
                                    std::string(TS_BINARY) + " " + args + " 2>/dev/null";
        pipe_ = popen(command.c_str(), "r");
    }
    ~GameProcess() { finish(); }

    /// Reads lines until one starts with `prefix`; that line, or "" at the end of the output.
    std::string lineStartingWith(const std::string& prefix) {
        char line[1024];
        while (pipe_ && std::fgets(line, sizeof line, pipe_)) {
            out_ += line;
            if (std::string(line).starts_with(prefix)) return line;
        }
        return "";
    }
    /// Reads to the end; the exit status.
    int finish() {
        if (!pipe_) return status_;
        lineStartingWith("\x01");
        const int status = pclose(pipe_);
        pipe_ = nullptr;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }
    const std::string& out() const { return out_; }

  private:
    FILE* pipe_ = nullptr;
    std::string out_;
    int status_ = -1;
};

/// "5/9 7/9" from a result line's counts, in order of size: each side may name itself first.
std::string countsOf(const std::string& result) {
    std::smatch m;
    if (!std::regex_search(result, m, std::regex("wins ([0-9])/9 - ([0-9])/9"))) return "";
    std::string a = m[1], b = m[2];
    return a < b ? a + " " + b : b + " " + a;
}

TEST(OnlineMatch, TwoGamesPlayOneMatchThroughTheRoomServerToTheSameEnd) {
    const std::filesystem::path root = serverRoot();
    if (!std::filesystem::exists(root / "scripts/server.sh"))
        GTEST_SKIP() << "no room server in " << root;
    if (!nodeInstalled(root))
        GTEST_SKIP() << "Node 22 is not installed: run scripts/server-deps.sh to play online";
    RoomServerProcess server(root / "scripts/server.sh");
    const int port = server.waitForPort(60s);
    ASSERT_NE(port, 0) << "the room server did not say it was listening";
    const std::string url = "ws://127.0.0.1:" + std::to_string(port);
    test::ScratchFolder data("online_match");

    GameProcess host("online --server " + url + " --create --autoplay --headless --seed 3 " +
                     "--data-dir " + (data.path / "host").string());
    std::smatch code;
    const std::string room = host.lineStartingWith("room: ");
    ASSERT_TRUE(std::regex_search(room, code, std::regex("^room: ([A-Z0-9]{5})"))) << host.out();
    GameProcess guest("online --server " + url + " --join " + code[1].str() +
                      " --autoplay --headless --seed 10 --data-dir " +
                      (data.path / "guest").string());
    const std::string guestResult = guest.lineStartingWith("result: ");
    const std::string hostResult = host.lineStartingWith("result: ");
    EXPECT_EQ(guest.finish(), 0) << guest.out();
    EXPECT_EQ(host.finish(), 0) << host.out();
    ASSERT_NE(countsOf(hostResult), "") << "undecided: " << hostResult;
    EXPECT_EQ(countsOf(hostResult), countsOf(guestResult)) << hostResult << guestResult;
    EXPECT_NE(hostResult.find("resyncs "), std::string::npos) << hostResult;
}

}  // namespace
}  // namespace ts
