// The key the room matches builds by: this executable's build id with the physics and C
// library versions, in the form the room server takes (1 to 96 printable characters, no spaces).

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "app/online_run.h"
#include "engine/replay/build_id.h"

namespace ts {
namespace {

TEST(OnlineBuildKey, NamesThisBuildAndItsLibrariesInTheFormTheRoomTakes) {
    const std::string key = onlineBuildKey();
    EXPECT_NE(key.find("+" + buildId() + "/"), std::string::npos) << key;
    EXPECT_TRUE(std::regex_search(key, std::regex("/bullet-[0-9]+\\.[0-9]+/glibc-[0-9.]+$")))
        << key;
    EXPECT_LE(key.size(), 96u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; }))
        << key;
}

}  // namespace
}  // namespace ts
