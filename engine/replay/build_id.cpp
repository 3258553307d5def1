#include "engine/replay/build_id.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/replay/replay_file.h"

namespace ts {

const std::string& buildId() {
    // The executable's own bytes say what build this is better than any stamp compiled into one
    // of its files, which a rebuild of the others leaves as it was.
    static const std::string id = [] {
        std::ifstream exe("/proc/self/exe", std::ios::binary);
        std::uint64_t h = fnv1a(nullptr, 0);
        std::vector<char> chunk(1 << 20);
        while (exe) {
            exe.read(chunk.data(), std::streamsize(chunk.size()));
            h = fnv1a(chunk.data(), std::size_t(exe.gcount()), h);
        }
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)h);
        return std::string(hex);
    }();
    return id;
}

}  // namespace ts
