#pragma once
// Starting a helper program whose output must not reach the player's terminal: its standard
// input is /dev/null and its output goes where the caller says.

#include <string>
#include <vector>

namespace ts {

/// Where a child's output goes: a descriptor of the caller's (duplicated for the child), or
/// /dev/null for -1.
struct ChildOutput {
    int out = -1;
    int err = -1;
};

/// Starts argv[0] (looked up in PATH unless it holds a slash) with `argv`, this process's
/// environment plus `extraEnvironment` ("NAME=value"), and its output as `output` says. The
/// child's process id, or -1 when it could not be started.
int startChild(const std::vector<std::string>& argv, ChildOutput output,
               const std::vector<std::string>& extraEnvironment = {});

/// Waits up to `seconds` for the child to end; one still running then is killed. Its exit
/// status, or -1 when it was killed or did not exit normally.
int finishChild(int pid, double seconds);

/// The program is found in PATH (or, with a slash, exists and may be run).
bool programAvailable(const std::string& program);

}  // namespace ts
