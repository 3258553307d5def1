// `tumbleshot online`: its command line, and two real game processes playing one match through
// the real room server (skipped where Node 22 is missing).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "tests/app/cli_run.h"
#include "tests/app/driver_process.h"
#include "tests/app/online_server_test.h"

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
    explicit GameProcess(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv{const_cast<char*>(TS_BINARY), const_cast<char*>("online")};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(TS_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        output_ = fdopen(out[0], "r");
    }
    ~GameProcess() {
        kill();
        finish();
    }

    /// Reads lines until one starts with `prefix`; that line, or "" at the end of the output.
    std::string lineStartingWith(const std::string& prefix) {
        char line[1024];
        while (output_ && std::fgets(line, sizeof line, output_)) {
            out_ += line;
            if (std::string(line).starts_with(prefix)) return line;
        }
        return "";
    }
    /// Reads to the end; the exit status.
    int finish() {
        if (pid_ <= 0) return status_;
        lineStartingWith("\x01");
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (output_) fclose(output_);
        output_ = nullptr;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }
    /// Ends the game at once, as a machine that loses its power.
    void kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }
    const std::string& out() const { return out_; }

  private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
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

/// The real room server for one test, or the reason it cannot run.
class OnlineMatch : public test::OnlineServerTest {
  protected:
    /// A host that creates a private room and a guest that joins it by the code it printed;
    /// with `guestInWindow` the guest plays in a window (drawing every frame), the host headless.
    void meet(std::unique_ptr<GameProcess>& host, std::unique_ptr<GameProcess>& guest,
              bool guestInWindow = false) {
        host = std::make_unique<GameProcess>(
            std::vector<std::string>{"--server", url_, "--create", "--autoplay", "--headless",
                                     "--seed", "3", "--data-dir", (data_.path / "host").string()});
        std::smatch code;
        const std::string room = host->lineStartingWith("room: ");
        ASSERT_TRUE(std::regex_search(room, code, std::regex("^room: ([A-Z0-9]{5})")))
            << host->out();
        std::vector<std::string> guestArgs{
            "--server",    url_,         "--join",
            code[1].str(), "--autoplay", "--seed",
            "10",          "--data-dir", (data_.path / "guest").string()};
        if (!guestInWindow) guestArgs.push_back("--headless");
        guest = std::make_unique<GameProcess>(guestArgs);
    }

    test::ScratchFolder data_{"online_match"};
};

TEST_F(OnlineMatch, TwoGamesPlayOneMatchToTheSameEndWithoutAResync) {
    // One in a window, one headless: the online game step is the same in both.
    std::unique_ptr<GameProcess> host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest, true));
    const std::string guestResult = guest->lineStartingWith("result: ");
    const std::string hostResult = host->lineStartingWith("result: ");
    EXPECT_EQ(guest->finish(), 0) << guest->out();
    EXPECT_EQ(host->finish(), 0) << host->out();
    ASSERT_NE(countsOf(hostResult), "") << "undecided: " << hostResult;
    EXPECT_EQ(countsOf(hostResult), countsOf(guestResult)) << hostResult << guestResult;
    // Both boards fire every shot from the same state on the same frame: nothing to resync.
    EXPECT_NE(hostResult.find("; resyncs 0"), std::string::npos) << hostResult;
    EXPECT_NE(guestResult.find("; resyncs 0"), std::string::npos) << guestResult;

    // Each side counted the match under the online keys, and as no match on this device.
    const bool hostWon = hostResult.find("result: player 1 wins") != std::string::npos;
    for (const auto& [side, won] : {std::pair{"host", hostWon}, std::pair{"guest", !hostWon}}) {
        SCOPED_TRACE(side);
        test::DriverProcess reader(data_.path / side);
        auto pref = [&](const char* key) {
            const auto reply = reader.call({{"op", "pref"}, {"key", key}, {"kind", "int"}});
            return reply.value("result", -1);
        };
        EXPECT_EQ(pref("Stats.OnlineMatches"), 1);
        EXPECT_EQ(pref("Stats.OnlineWins"), won ? 1 : 0);
        EXPECT_EQ(pref("Stats.OnlineLosses"), won ? 0 : 1);
        EXPECT_EQ(pref("Stats.MatchesTwoPeople"), 0);
        EXPECT_EQ(pref("Stats.MarblesSunk"), 0);
    }
}

/// The one replay file a side wrote, or "" (with the folder's files told) when it is not one.
std::string onlyReplayIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        found.push_back(entry.path().string());
    EXPECT_EQ(found.size(), 1u) << folder << " holds " << found.size() << " files";
    return found.size() == 1 ? found[0] : "";
}

TEST_F(OnlineMatch, EachSideReplaysItsRecordingToTheSameEndWithoutTheRoom) {
    std::unique_ptr<GameProcess> host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    const std::string results[] = {host->lineStartingWith("result: "),
                                   guest->lineStartingWith("result: ")};
    ASSERT_EQ(host->finish(), 0) << host->out();
    ASSERT_EQ(guest->finish(), 0) << guest->out();
    server_.reset();  // a playback needs no network
    const char* sides[] = {"host", "guest"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sides[i]);
        const std::string file = onlyReplayIn(data_.path / sides[i] / "replays");
        ASSERT_NE(file, "");
        // The replay checks the board's hash along the way and the counts at the end.
        const test::GameRun replay = test::runGame("--replay " + file + " --headless");
        EXPECT_EQ(replay.status, 0) << replay.out;
        EXPECT_EQ(replay.out.find("diverged"), std::string::npos) << replay.out;
        std::smatch line;
        ASSERT_TRUE(std::regex_search(replay.out, line, std::regex("result: ([^;\n]*)")))
            << replay.out;
        // The live watch skips the frames the board waited in, so its game time can end a frame
        // or so apart from the replay's; the board and the counts must not.
        const std::regex gameTime(" in [0-9.]+ s of game time");
        EXPECT_EQ(std::regex_replace(line[1].str(), gameTime, ""),
                  std::regex_replace(results[i].substr(8, results[i].find(';') - 8), gameTime, ""))
            << results[i] << replay.out;
    }
}

TEST_F(OnlineMatch, TheSideThatStaysWinsWhenTheOtherDropsOut) {
    std::unique_ptr<GameProcess> host, guest;
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    ASSERT_NE(guest->lineStartingWith("online: seat 2"), "") << guest->out();
    std::this_thread::sleep_for(3s);
    guest->kill();
    EXPECT_NE(host->lineStartingWith("online: seat 2 dropped"), "") << host->out();
    const std::string hostResult = host->lineStartingWith("result: ");
    EXPECT_EQ(host->finish(), 0) << host->out();
    EXPECT_NE(hostResult.find("result: player 1 wins"), std::string::npos) << hostResult;
    EXPECT_NE(hostResult.find("abandoned"), std::string::npos) << hostResult;
}

}  // namespace
}  // namespace ts
