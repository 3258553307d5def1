/*
 * Runs a helper program in three separate steps: look it up, start it, wait for it. The start
 * builds null-terminated argument and environment arrays, redirects the three standard streams and
 * returns a process id. That id then goes to the wait, which collects the exit status or kills the
 * child at the deadline. A started child that is not waited for stays behind as a zombie once it
 * ends.
 */
#include "engine/device/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace ts {

int startChild(const std::vector<std::string>& argv, ChildOutput output,
               const std::vector<std::string>& extraEnvironment) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // The array borrows the strings' own storage, so argv must stay unchanged until the spawn
    // returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A variable given here replaces the one of the same name in this process's environment.
    auto given = [&](std::string_view entry) {
        // Names are compared up to the first '=': an extra "LANG=C" drops an inherited "LANG=de",
        // but not "LANGUAGE=de".
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string& e : extraEnvironment)
            if (std::string_view(e).substr(0, e.find('=')) == name) return true;
        return false;
    };
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e)
        if (!given(*e)) env.push_back(*e);
    for (const std::string& e : extraEnvironment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    auto route = [&](int from, int to) {
        if (from >= 0) {
            posix_spawn_file_actions_adddup2(&actions, from, to);
        } else {
            posix_spawn_file_actions_addopen(&actions, to, "/dev/null", O_WRONLY, 0);
        }
    };
    route(output.out, 1);
    route(output.err, 2);
    pid_t pid = -1;
    const int failed = argv[0].find('/') == std::string::npos
                           ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data())
                           : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : int(pid);
}

int finishChild(int pid, double seconds) {
    // Lets startChild's -1 be passed straight in; kill and waitpid would take 0 or -1 as a group
    // or every process.
    if (pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        // Polled without blocking, and before the deadline is checked, so even zero seconds
        // collects a child that has already ended.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait is short; it removes the dead child's
    // process entry.
    waitpid(pid, &status, 0);
    return -1;
}

bool programAvailable(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    // An empty PATH entry means the current directory: "/bin::/usr/bin" tries /bin, then ".", then
    // /usr/bin.
    while (std::getline(folders, folder, ':'))
        if (access(((folder.empty() ? "." : folder) + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

}  // namespace ts
