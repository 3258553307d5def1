// What a library prints on standard error while it is kept from the terminal goes to the log;
// the log's own warnings still reach the terminal, and the terminal is given back afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/core/log_routing.h"
#include "platform/log.h"

namespace ts {
namespace {

void libraryPrints(const std::string& text) {
    const std::string line = text + "\n";
    ASSERT_EQ(write(STDERR_FILENO, line.data(), line.size()), ssize_t(line.size()));
}

class LibraryOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(true);
        from = Log::lineCount();
        ::testing::internal::CaptureStderr();
    }
    std::string terminal() {
        std::string shown = ::testing::internal::GetCapturedStderr();
        Log::setEcho(false);
        return shown;
    }
    std::size_t from = 0;
};

TEST_F(LibraryOutputTest, KeptOutputIsLoggedAndWarningsStillShow) {
    {
        LibraryOutputToLog kept("sound: ");
        libraryPrints("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default");
        Log::warning("no sound device");
        {
            LibraryOutputToLog inner("mixer: ");
            libraryPrints("inner noise");
        }
        libraryPrints("outer noise again");
    }
    libraryPrints("after");
    EXPECT_EQ(terminal(), "[warning] no sound device\nafter\n");
    const auto lines = Log::linesSince(from);
    auto logged = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(logged("sound: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default"));
    EXPECT_TRUE(logged("mixer: inner noise"));
    EXPECT_TRUE(logged("sound: outer noise again"));
}

}  // namespace
}  // namespace ts
