#pragma once
// The whole game headless as simulate plays it: store in memory, nothing drawn, 0.02 s frames.

#include "app/runtime.h"

namespace ts::test {

inline RuntimeOptions quickGame(unsigned long long seed, bool offline = true) {
    RuntimeOptions o;
    o.memoryStore = true;
    o.draw = false;
    o.offline = offline;
    o.frameStep = 0.02;
    o.seed = seed;
    return o;
}

}  // namespace ts::test
