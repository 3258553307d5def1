#include "app/simulate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <thread>

#include "app/autoplay.h"
#include "app/runtime.h"
#include "platform/log.h"

namespace ts {

int resolvedJobs(const SimulateOptions& o) {
    int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(jobs, o.matches));
}

PlayedMatch playSimulatedMatch(int index, const SimulateOptions& o) {
    RuntimeOptions ro;
    ro.headless = true;
    ro.memoryStore = true;
    ro.draw = false;
    ro.offline = true;
    ro.frameStep = 0.02;
    ro.seed = o.seed + std::uint64_t(index);
    auto start = std::chrono::steady_clock::now();
    PlayedMatch p;
    p.index = index;
    {
        Runtime runtime(ro);
        AutoplayOptions ao;
        ao.scene = o.scene;
        ao.maxSeconds = o.maxSeconds;
        p.result = playMatch(runtime, ao);
    }
    p.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return p;
}

namespace {

std::string encode(const PlayedMatch& p) {
    const MatchResult& r = p.result;
    std::ostringstream out;
    out << p.index << ' ' << r.winner << ' ' << r.shots << ' ' << r.fouls << ' ' << r.count1 << ' '
        << r.count2 << ' ' << r.seconds << ' ' << p.wallSeconds << '\n';
    return out.str();
}

bool decode(const std::string& line, PlayedMatch& p) {
    std::istringstream in(line);
    MatchResult& r = p.result;
    return bool(in >> p.index >> r.winner >> r.shots >> r.fouls >> r.count1 >> r.count2 >>
                r.seconds >> p.wallSeconds);
}

/// Plays matches job, job + jobs, ... in a child process that reports each on `fd`.
void worker(int job, const SimulateOptions& o, int fd) {
    for (int i = job; i < o.matches; i += o.jobs) {
        std::string line = encode(playSimulatedMatch(i, o));
        if (write(fd, line.data(), line.size()) < 0) break;
    }
}

}  // namespace

std::vector<PlayedMatch> playSimulatedMatches(const SimulateOptions& options) {
    SimulateOptions o = options;
    o.jobs = resolvedJobs(options);
    std::vector<PlayedMatch> all;
    if (o.jobs <= 1) {
        for (int i = 0; i < o.matches; ++i) all.push_back(playSimulatedMatch(i, o));
        return all;
    }
    std::vector<std::pair<pid_t, FILE*>> children;
    for (int job = 0; job < o.jobs; ++job) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            worker(job, o, fds[1]);
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        children.push_back({pid, fdopen(fds[0], "r")});
    }
    for (auto& [pid, in] : children) {
        char line[256];
        while (in && fgets(line, sizeof line, in)) {
            PlayedMatch p;
            if (decode(line, p)) all.push_back(p);
        }
        if (in) fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::sort(all.begin(), all.end(),
              [](const PlayedMatch& a, const PlayedMatch& b) { return a.index < b.index; });
    return all;
}

namespace {

bool parse(const std::vector<std::string>& args, SimulateOptions& o, std::string& error) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        auto number = [&](auto& out) {
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
            return ec == std::errc() && end == v.data() + v.size();
        };
        bool ok = a == "--matches"       ? number(o.matches) && o.matches > 0
                  : a == "--seed"        ? number(o.seed)
                  : a == "--jobs"        ? number(o.jobs) && o.jobs >= 0
                  : a == "--scene"       ? (o.scene = v, true)
                  : a == "--max-seconds" ? number(o.maxSeconds) && o.maxSeconds > 0
                                         : false;
        if (!ok) {
            error = "bad argument: " + a + " " + v;
            return false;
        }
    }
    o.jobs = resolvedJobs(o);
    return true;
}

}  // namespace

int runSimulateCommand(const std::vector<std::string>& args) {
    SimulateOptions o;
    std::string error;
    if (!parse(args, o, error)) {
        std::fprintf(stderr,
                     "tumbleshot simulate: %s\nusage: tumbleshot simulate --matches N --seed S "
                     "[--jobs J] [--scene NAME] [--max-seconds T]\n",
                     error.c_str());
        return 2;
    }
    Log::setEcho(false);
    auto start = std::chrono::steady_clock::now();
    std::vector<PlayedMatch> all = playSimulatedMatches(o);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::map<int, int> wins;
    double shots = 0, fouls = 0, seconds = 0, busy = 0, shortest = 1e9, longest = 0;
    for (const PlayedMatch& p : all) {
        std::printf("match %d (seed %llu): %s\n", p.index, o.seed + std::uint64_t(p.index),
                    describeResult(p.result).c_str());
        ++wins[p.result.winner];
        shots += p.result.shots;
        fouls += p.result.fouls;
        seconds += p.result.seconds;
        busy += p.wallSeconds;
        shortest = std::min(shortest, p.result.seconds);
        longest = std::max(longest, p.result.seconds);
    }
    int n = int(all.size());
    if (n == 0) {
        std::fprintf(stderr, "tumbleshot simulate: no match finished\n");
        return 1;
    }
    std::printf("%d matches, %d jobs: player 1 won %d, player 2 won %d, undecided %d\n", n, o.jobs,
                wins[1], wins[2], wins[0]);
    std::printf(
        "per match: %.1f shots, %.2f fouls, %.1f s of game time (shortest %.1f, longest %.1f)\n",
        shots / n, fouls / n, seconds / n, shortest, longest);
    std::printf(
        "speed: %.0f simulated seconds per wall second on one core; %.1f matches per minute "
        "with %d jobs (%.1f s wall)\n",
        seconds / busy, n / wall * 60, o.jobs, wall);
    return wins[0] == n ? 1 : 0;
}

}  // namespace ts
