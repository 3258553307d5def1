#pragma once
// The real room server (scripts/server.sh) as a child process of a test, and whether it can run.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace ts {

/// The tree whose scripts/server.sh is run: TS_ROOM_SERVER_ROOT, else this source tree.
inline std::filesystem::path serverRoot() {
    if (const char* root = std::getenv("TS_ROOM_SERVER_ROOT")) return root;
    return std::filesystem::path(TS_ASSETS_DIR).parent_path();
}

inline int nodeMajor(const std::string& node) {
    const std::string command =
        "'" + node + "' -p 'process.versions.node.split(\".\")[0]' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    char line[32] = {};
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atoi(line) : 0;
}

inline bool nodeInstalled(const std::filesystem::path& root) {
    const std::filesystem::path local = root / "server/.tools/node_modules/node/bin/node";
    return nodeMajor("node") >= 22 ||
           (std::filesystem::exists(local) && nodeMajor(local.string()) >= 22);
}

/// The server as a child process in a group of its own, stopped with its group at the end.
class RoomServerProcess {
  public:
    explicit RoomServerProcess(const std::filesystem::path& script) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            setenv("PORT", "0", 1);
            setenv("HOST", "127.0.0.1", 1);
            execl("/bin/bash", "bash", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        output_ = out[0];
    }
    ~RoomServerProcess() {
        if (pid_ > 0) {
            kill(-pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }

    /// The port from the server's "listening on HOST:PORT" line; 0 when it did not come in time.
    int waitForPort(std::chrono::seconds within) {
        const std::regex listening("listening on [^:]+:([0-9]+)");
        std::string seen;
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            char chunk[256];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0) return 0;
            seen.append(chunk, static_cast<std::size_t>(got));
            std::smatch match;
            if (std::regex_search(seen, match, listening)) return std::stoi(match[1]);
        }
        return 0;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace ts
