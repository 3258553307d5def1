// The worker processes of `simulate`: forked from a process with no thread but the main one
// (the command itself, or a spawner forked at start-up), each taking the next match from a
// counter shared by all, and reporting each match as one JSON line on a pipe shared by all.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/simulate.h"
#include "platform/log.h"

namespace ts {
namespace {

using nlohmann::json;

/// A line of at most this many bytes reaches a pipe in one piece, whoever else writes to it.
constexpr std::size_t kAtomicLine = PIPE_BUF;

json sideJson(const SideFigures& s) {
    return {s.shots, s.pocketed, s.fouls, s.timeouts};
}

SideFigures sideFrom(const json& j) {
    return {j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>(), j.at(3).get<int>()};
}

std::string encode(const PlayedMatch& p) {
    const MatchResult& r = p.result;
    json j = {{"i", p.index},
              {"winner", r.winner},
              {"over", r.over},
              {"shots", r.shots},
              {"fouls", r.fouls},
              {"missed", r.missedShots},
              {"c1", r.count1},
              {"c2", r.count2},
              {"s", r.seconds},
              {"wall", p.wallSeconds},
              {"side1", sideJson(r.side1)},
              {"side2", sideJson(r.side2)},
              {"marbles", r.marblesAccounted},
              {"idle", r.idleTaps},
              {"stuck", r.stuck.substr(0, 1024)},
              {"replay", r.replayFile}};
    return j.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
}

bool decode(const std::string& line, PlayedMatch& p) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    try {
        MatchResult& r = p.result;
        p.index = j.at("i");
        r.winner = j.at("winner");
        r.over = j.at("over");
        r.shots = j.at("shots");
        r.fouls = j.at("fouls");
        r.missedShots = j.at("missed");
        r.count1 = j.at("c1");
        r.count2 = j.at("c2");
        r.seconds = j.at("s");
        p.wallSeconds = j.at("wall");
        r.side1 = sideFrom(j.at("side1"));
        r.side2 = sideFrom(j.at("side2"));
        r.marblesAccounted = j.at("marbles");
        r.idleTaps = j.at("idle");
        r.stuck = j.at("stuck");
        r.replayFile = j.at("replay");
    } catch (const json::exception&) {
        return false;
    }
    return true;
}

json optionsJson(const SimulateOptions& o) {
    return {{"matches", o.matches},
            {"seed", o.seed},
            {"jobs", o.jobs},
            {"scene", o.scene},
            {"p1", o.player1 == Player1::Computer ? "computer" : "planner"},
            {"online", o.online},
            {"config", o.configFile ? json(*o.configFile) : json(nullptr)},
            {"maxSeconds", o.maxSeconds},
            {"stallSeconds", o.stallSeconds},
            {"replayDir", o.replayDir ? json(*o.replayDir) : json(nullptr)}};
}

SimulateOptions optionsFrom(const json& j) {
    SimulateOptions o;
    o.matches = j.at("matches");
    o.seed = j.at("seed");
    o.jobs = j.at("jobs");
    o.scene = j.at("scene");
    o.player1 = j.at("p1") == "computer" ? Player1::Computer : Player1::Planner;
    o.online = j.at("online");
    if (j.at("config").is_string()) o.configFile = j.at("config").get<std::string>();
    o.maxSeconds = j.at("maxSeconds");
    o.stallSeconds = j.at("stallSeconds");
    if (j.at("replayDir").is_string()) o.replayDir = j.at("replayDir").get<std::string>();
    return o;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

/// Threads of this process (1 when only the main thread runs).
int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "Threads:") {
            int n = 0;
            status >> n;
            return n;
        }
    return 1;
}

/// Worker processes playing one batch of matches.
struct Workers {
    std::vector<pid_t> pids;
    void* counter = MAP_FAILED;
};

/// Forks o.jobs workers that take matches from one shared counter and write each on `out`.
/// Call only from a process with a single thread.
Workers forkWorkers(const SimulateOptions& o, int out) {
    Workers w;
    w.counter = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                     MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (w.counter == MAP_FAILED) return w;
    auto* next = new (w.counter) std::atomic<int>(0);
    std::fflush(nullptr);  // a child must not write out what the parent had buffered
    for (int job = 0; job < o.jobs; ++job) {
        pid_t pid = fork();
        if (pid == 0) {
            for (int i = next->fetch_add(1); i < o.matches; i = next->fetch_add(1)) {
                std::string line = encode(playSimulatedMatch(i, o));
                if (line.size() > kAtomicLine || !writeAll(out, line)) break;
            }
            _exit(0);
        }
        if (pid > 0) w.pids.push_back(pid);
    }
    return w;
}

void waitFor(Workers& w) {
    for (pid_t pid : w.pids) waitpid(pid, nullptr, 0);
    if (w.counter != MAP_FAILED) munmap(w.counter, sizeof(std::atomic<int>));
    w = Workers{};
}

/// Reads match lines from `in` until its end, or until a line "end" when `untilEnd`.
void readMatches(FILE* in, std::vector<PlayedMatch>& all, bool untilEnd) {
    char buffer[kAtomicLine + 2];
    while (in && fgets(buffer, sizeof buffer, in)) {
        std::string line = buffer;
        if (untilEnd && line == "end\n") break;
        PlayedMatch p;
        if (decode(line, p)) all.push_back(p);
    }
}

/// Plays in workers forked straight from this (single-threaded) process.
std::vector<PlayedMatch> playInWorkers(const SimulateOptions& o) {
    std::vector<PlayedMatch> all;
    int fds[2];
    if (pipe(fds) != 0) return all;
    Workers w = forkWorkers(o, fds[1]);
    close(fds[1]);  // the read below ends when the last worker closes its copy
    FILE* in = fdopen(fds[0], "r");
    readMatches(in, all, false);
    if (in) fclose(in);
    waitFor(w);
    return all;
}

struct Spawner {
    pid_t pid = -1;
    int requests = -1;  ///< options lines to the spawner
    FILE* replies = nullptr;
};

Spawner& spawner() {
    static Spawner s;
    return s;
}

/// The spawner's life: one options line in, the matches' lines and "end" out, until its
/// parent closes the requests.
[[noreturn]] void serveSpawns(int requests, int replies) {
    FILE* in = fdopen(requests, "r");
    std::string line;
    for (int c; in && (c = fgetc(in)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        json j = json::parse(line, nullptr, false);
        line.clear();
        if (j.is_object()) {
            try {
                Workers w = forkWorkers(optionsFrom(j), replies);
                waitFor(w);
            } catch (const json::exception&) {
            }
        }
        if (!writeAll(replies, "end\n")) break;
    }
    _exit(0);
}

std::vector<PlayedMatch> playThroughSpawner(const SimulateOptions& o) {
    Spawner& s = spawner();
    std::vector<PlayedMatch> all;
    if (!writeAll(s.requests, optionsJson(o).dump() + "\n")) return all;
    readMatches(s.replies, all, true);
    return all;
}

}  // namespace

void startSimulateSpawner() {
    Spawner& s = spawner();
    if (s.pid > 0) return;
    int toSpawner[2], fromSpawner[2];
    if (pipe(toSpawner) != 0) return;
    if (pipe(fromSpawner) != 0) {
        close(toSpawner[0]);
        close(toSpawner[1]);
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(toSpawner[1]);
        close(fromSpawner[0]);
        serveSpawns(toSpawner[0], fromSpawner[1]);
    }
    close(toSpawner[0]);
    close(fromSpawner[1]);
    if (pid < 0) {
        close(toSpawner[1]);
        close(fromSpawner[0]);
        return;
    }
    // Programs this process starts must not hold the spawner's pipe open after it ends.
    fcntl(toSpawner[1], F_SETFD, FD_CLOEXEC);
    fcntl(fromSpawner[0], F_SETFD, FD_CLOEXEC);
    s.pid = pid;
    s.requests = toSpawner[1];
    s.replies = fdopen(fromSpawner[0], "r");
}

std::vector<PlayedMatch> playSimulatedMatches(const SimulateOptions& options) {
    SimulateOptions o = options;
    o.jobs = resolvedJobs(options);
    std::vector<PlayedMatch> all;
    if (o.jobs > 1 && spawner().pid > 0) {
        all = playThroughSpawner(o);
    } else if (o.jobs > 1 && threadCount() == 1) {
        all = playInWorkers(o);
    } else {
        if (o.jobs > 1)
            Log::warning(
                "simulate: this process runs threads, so workers cannot be forked from "
                "it; playing the matches one after another");
        for (int i = 0; i < o.matches; ++i) all.push_back(playSimulatedMatch(i, o));
    }
    std::sort(all.begin(), all.end(),
              [](const PlayedMatch& a, const PlayedMatch& b) { return a.index < b.index; });
    return all;
}

}  // namespace ts
