#pragma once
// Runs the built game as a player would from a shell, for the tests of its command line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace ts::test {

struct GameRun {
    int status = -1;
    std::string out;  ///< Standard output, or both streams when asked.
};

/// Runs the game with `args` and waits for it; `streams` is the shell's redirection of the
/// streams to read ("2>&1" for both, "2>/dev/null" for standard output only, "2>&1 >/dev/null"
/// for standard error only); `env` is put before the command ("HOME=/tmp/x").
inline GameRun runGame(const std::string& args, const std::string& streams = "2>&1",
                       const std::string& env = "") {
    std::string command = env + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                          std::string(TS_BINARY) + " " + args + " " + streams;
    GameRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

/// A fresh folder of this process under the test temp dir, removed with the object.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::path(::testing::TempDir()) /
               (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace ts::test
