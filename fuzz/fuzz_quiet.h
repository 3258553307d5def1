#pragma once
// Every target runs millions of inputs: the log neither echoes nor keeps their lines.

#include "platform/log.h"

namespace ts::fuzz {

struct QuietLog {
    QuietLog() { Log::setEcho(false); }
    ~QuietLog() { Log::clear(); }
};

}  // namespace ts::fuzz
