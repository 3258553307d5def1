// Tests run headless: no display, no sound device, quiet logs unless asked for.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("TS_TEST_LOG")) ts::Log::setEcho(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
