// Opening the sound device: the dummy fallback, and running silent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "engine/core/engine.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sound.h"

namespace ts {
namespace {

// Sets an environment variable for one test.
class ScopedEnv {
  public:
    // The name is kept as a pointer, not copied, so it must outlive the object; the tests pass
    // literals. The old value is copied before setenv can overwrite it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    // Holds nothing when the variable was unset, so the destructor removes it again instead of
    // leaving an empty value behind.
    std::optional<std::string> old_;
};

TEST(SoundDeviceTest, AnUnusableDriverFallsBackToDummy) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
    Engine engine;
    std::size_t logFrom = Log::lineCount();
    SoundSystem sound;
    EXPECT_TRUE(sound.deviceOpen());
    EXPECT_EQ(sound.driver(), "dummy");
    EXPECT_TRUE(Log::contains("falling back to the dummy driver", logFrom));
}

TEST(SoundDeviceTest, TheSoundLibrarysComplaintsGoToTheLogNotTheTerminal) {
    // ALSA on a machine without a sound card prints its errors itself, on standard error.
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    Engine engine;
    Log::setEcho(true);
    const std::size_t logFrom = Log::lineCount();
    ::testing::internal::CaptureStderr();
    {
        // The sound system is destroyed inside this block, so what is printed while it closes is
        // captured too.
        SoundSystem sound;
        EXPECT_TRUE(sound.deviceOpen());
    }
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    Log::setEcho(false);
    const std::regex noise("alsa|pcm|snd_", std::regex::icase);
    EXPECT_FALSE(std::regex_search(terminal, noise)) << terminal;
    EXPECT_EQ(terminal, "");  // running silent is nothing a player can act on
    bool libraryLines = false;
    for (const std::string& line : Log::linesSince(logFrom))
        libraryLines = libraryLines || line.starts_with("sound: ALSA lib");
    // Not a failure: whether ALSA complains depends on the machine, so only a note is printed.
    if (!libraryLines)
        std::printf("(this machine's ALSA said nothing to keep from the terminal)\n");
}

TEST(SoundDeviceTest, OnlyOneSoundSystemAtATime) {
    SoundSystem first(SoundOptions{.openDevice = false});
    EXPECT_THROW(SoundSystem second, std::logic_error);
    // The refused second system must not have replaced the first as the current one.
    EXPECT_EQ(SoundSystem::current(), &first);
}

TEST(SoundDeviceTest, SilentRunStillLoadsPlaysAndRecords) {
    Engine engine;
    SoundSystem sound(SoundOptions{.openDevice = false});
    resetSoundState();
    ASSERT_FALSE(sound.deviceOpen());
    EXPECT_EQ(sound.driver(), "");

    auto clip = Resources::load<AudioClip>("Audio/PanelSound");
    ASSERT_NE(clip, nullptr);
    AudioSource& source = GameObject::create("Panel").addComponent<AudioSource>();
    source.setVolume(0.4f);
    source.playOneShot(clip);
    source.setClip(clip);
    source.play();
    source.stop();
    // Set after both plays, so the volume recorded for the first one stays at the 0.4 its source
    // had.
    AudioListener::setVolume(0.5f);
    EXPECT_EQ(sound.playingCount(), 0);

    auto plays = takePlayedSounds();
    // Two entries, one for playOneShot and one for play: the record needs no device, and stop
    // takes nothing out of it.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Audio/PanelSound");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    resetSoundState();
}

TEST(SoundDeviceTest, AClipLoadedWhileSilentPlaysOnALaterDevice) {
    Engine engine;
    std::shared_ptr<AudioClip> clip;
    {
        // The block ends the silent system before the next one is made, since two cannot exist at
        // once. The clip is declared outside it and so lives on into the second system.
        SoundSystem silent(SoundOptions{.openDevice = false});
        clip = Resources::load<AudioClip>("Audio/MarbleHole");
        ASSERT_NE(clip, nullptr);
    }
    SoundSystem sound;
    ASSERT_TRUE(sound.deviceOpen());
    AudioSource& source = GameObject::create("Pocket").addComponent<AudioSource>();
    source.playOneShot(clip);
    EXPECT_EQ(sound.playingCount(), 1);
    resetSoundState();
}

}  // namespace
}  // namespace ts
