#pragma once
// `tumbleshot simulate --matches N --seed S [--jobs J] [--scene NAME]`: whole matches played
// headless by the planner as fast as the machine allows, without drawing or network, and the
// figures over all of them. Match i is played with seed S + i, so results do not depend on J.

#include <string>
#include <vector>

namespace ts {

/// Runs the command (`args` starts with "simulate"); returns the process exit code.
int runSimulateCommand(const std::vector<std::string>& args);

}  // namespace ts
