#pragma once
// `tumbleshot --headless --driver` in a child process on a data folder of its own, spoken to over
// its standard input/output, for tests that kill the real game and look at what it left.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ts::test {

class DriverProcess {
  public:
    using json = nlohmann::json;

    /// `environment`: variables set for the game alone, on top of the test's own.
    explicit DriverProcess(
        const std::filesystem::path& dataDir,
        const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 2);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            const std::string dir = dataDir.string();
            execl(TS_BINARY, TS_BINARY, "--headless", "--driver", "--data-dir", dir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~DriverProcess() {
        if (in_ >= 0) close(in_);  // End of input ends a live driver cleanly.
        close(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    void send(const json& request) {
        const std::string line = request.dump() + "\n";
        ASSERT_EQ(write(in_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    /// The next reply; a null json when the process closed its output.
    json receive() {
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                json reply = json::parse(buffer_.substr(0, end), nullptr, false);
                buffer_.erase(0, end + 1);
                return reply;
            }
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0) return json();
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    json call(const json& request) {
        send(request);
        return receive();
    }
    void ok(const json& request) {
        const json reply = call(request);
        ASSERT_TRUE(reply.is_object() && reply.value("ok", false))
            << request.dump() << " -> " << reply.dump();
    }
    /// Closes the game's input (a game that has not ended by itself ends there) and waits for it
    /// to end; its exit status, or -1 when a signal ended it.
    int exitStatus() {
        close(in_);
        in_ = -1;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void killHard() {
        ASSERT_EQ(kill(pid_, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill, status " << status;
    }
    /// Waits for a game that closed its output to end; true when a SIGKILL ended it.
    bool endedByKill() {
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return false;
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

/// Starts the game on `dataDir`, plays the `setup` lists in turn (each request must succeed),
/// sends `last` and kills the game `delayUs` microseconds later, or (`delayUs` < 0) once `last`
/// is answered.
inline void playThenKill(const std::filesystem::path& dataDir,
                         std::initializer_list<std::span<const nlohmann::json>> setup,
                         const std::vector<nlohmann::json>& last, int delayUs) {
    DriverProcess game(dataDir);
    for (std::span<const nlohmann::json> requests : setup)
        for (const nlohmann::json& request : requests) game.ok(request);
    for (const nlohmann::json& request : last) game.send(request);
    if (delayUs < 0) {
        for (std::size_t i = 0; i < last.size(); ++i)
            EXPECT_TRUE(game.receive().value("ok", false));
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    }
    game.killHard();
}

}  // namespace ts::test
