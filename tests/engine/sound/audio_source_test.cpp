// Audio sources over a real (dummy-driver) device: what plays, at what volume, and what stays
// silent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sound.h"

namespace ts {
namespace {

// Members are built in declaration order, so the engine and the sound system exist before the game
// object is created and the clips are loaded. Moving source or a clip above them would break that
// order.
class AudioSourceTest : public ::testing::Test {
  protected:
    Engine engine;
    SoundSystem sound;
    AudioSource& source = GameObject::create("SoundPlayer").addComponent<AudioSource>();
    std::shared_ptr<AudioClip> click = Resources::load<AudioClip>("Audio/ButtonClick");
    std::shared_ptr<AudioClip> winner = Resources::load<AudioClip>("Audio/Winner");

    // The constructor body runs after the members are built and the destructor body before they
    // go, so both resets happen while the engine and sound system are alive. The listener volume
    // is set through static calls, and the tests count on a fresh start: an empty record and a
    // listener volume of 1.
    AudioSourceTest() { resetSoundState(); }
    ~AudioSourceTest() override { resetSoundState(); }
};

TEST_F(AudioSourceTest, DeviceOpensWithTheDummyDriver) {
    EXPECT_TRUE(sound.deviceOpen());
    EXPECT_EQ(sound.driver(), "dummy");
}

TEST_F(AudioSourceTest, ClipsLoadByResourcePath) {
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->path(), "Audio/ButtonClick");
    EXPECT_EQ(click->name(), "ButtonClick");
    // Comparing shared pointers compares addresses, so this needs the very same clip object and
    // not just an equal one. The fixture's click keeps that object alive meanwhile.
    EXPECT_EQ(Resources::load<AudioClip>("Audio/ButtonClick"), click);  // cached
    EXPECT_EQ(Resources::load<AudioClip>("Audio/NoSuchClip"), nullptr);
    EXPECT_EQ(Resources::load<AudioClip>("Audio"), nullptr);  // a folder is not a clip
}

TEST_F(AudioSourceTest, PlaysAreRecordedWithSourceAndListenerVolume) {
    // The recorded volume is the source volume times the scale of the play: 0.1 with a scale of
    // 0.5 gives 0.05. The listener volume is kept beside it and not multiplied in, so the last
    // play still shows 0.1.
    source.playOneShot(click);
    source.setVolume(0.1f);
    source.playOneShot(click);
    source.playOneShot(winner);  // the volume stays for later plays
    source.playOneShot(click, 0.5f);
    // A listener volume of zero mutes but does not suppress: the play that follows is still
    // recorded, with listenerVolume 0.
    AudioListener::setVolume(0);
    source.playOneShot(click);

    auto plays = takePlayedSounds();
    // Must be an assertion that ends the test, because the loop below runs to plays.size() and
    // indexes expected, which has five entries.
    ASSERT_EQ(plays.size(), 5u);
    struct Expected {
        const char* clip;
        float volume;
        float listener;
    } expected[] = {{"Audio/ButtonClick", 1.0f, 1},
                    {"Audio/ButtonClick", 0.1f, 1},
                    {"Audio/Winner", 0.1f, 1},
                    {"Audio/ButtonClick", 0.05f, 1},
                    {"Audio/ButtonClick", 0.1f, 0}};
    for (std::size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plays[i].name, "SoundPlayer");
        EXPECT_EQ(plays[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(plays[i].volume, expected[i].volume);
        EXPECT_FLOAT_EQ(plays[i].listenerVolume, expected[i].listener);
    }
    EXPECT_TRUE(takePlayedSounds().empty());  // taking empties the record
}

TEST_F(AudioSourceTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float set, expected;
    } cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.7f, 1}};
    // The source and the listener go through the same table, so both must clamp alike: -0.5
    // becomes 0, 0.25 passes unchanged and 1.7 becomes 1.
    for (const Case& c : cases) {
        source.setVolume(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.expected) << c.set;
        AudioListener::setVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected) << c.set;
    }
    // Half volume shows where the limit applies: 0.5 times 4 is 2, recorded as 1. Clamping the
    // scale first would give 0.5 instead.
    source.setVolume(0.5f);
    source.playOneShot(click, 4.0f);  // a large scale cannot go past full volume
    auto plays = takePlayedSounds();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheDevice) {
    // The second play must not replace the first, so one source holds two sounds at once. The clip
    // has to outlast these few calls for the count to be 2.
    source.playOneShot(winner);
    source.playOneShot(winner);
    EXPECT_EQ(sound.playingCount(), 2);
    // Stops one-shots too, although the source has no clip of its own here.
    source.stop();
    EXPECT_EQ(sound.playingCount(), 0);
}

TEST_F(AudioSourceTest, SilentCasesPlayAndRecordNothing) {
    // The trailing underscore is needed because template is a keyword.
    auto template_ = GameObject::createDetached("Template");
    AudioSource& detached = template_->addComponent<AudioSource>();
    GameObject& hidden = GameObject::create("Hidden");
    AudioSource& inactive = hidden.addComponent<AudioSource>();
    hidden.setActive(false);
    GameObject& parent = GameObject::create("Parent");
    // Only the parent is deactivated below. The child's own flag is left alone, so its silence has
    // to come from the state of its ancestors.
    AudioSource& underInactive = GameObject::create("Child", &parent).addComponent<AudioSource>();
    parent.setActive(false);

    source.playOneShot(nullptr);
    detached.playOneShot(winner);
    inactive.playOneShot(winner);
    underInactive.playOneShot(winner);
    source.setEnabled(false);
    source.playOneShot(winner);
    // The source is still disabled, so this covers play() with an own clip as well as the
    // one-shots above.
    source.setClip(winner);
    source.play();
    EXPECT_TRUE(takePlayedSounds().empty());
    EXPECT_EQ(sound.playingCount(), 0);

    // Only two of the sources are released here, hence the two plays expected: the detached one
    // and the child of the inactive parent are not tried again.
    hidden.setActive(true);  // the same sources play again once they may
    inactive.playOneShot(winner);
    source.setEnabled(true);
    source.playOneShot(winner);
    EXPECT_EQ(takePlayedSounds().size(), 2u);
    EXPECT_EQ(sound.playingCount(), 2);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsWhatPlays) {
    source.playOneShot(winner);
    source.setEnabled(false);
    EXPECT_EQ(sound.playingCount(), 0);
    source.setEnabled(true);
    // The first sound was stopped by disabling, so a new one is started to give the deactivation
    // below something to stop.
    source.playOneShot(winner);
    source.gameObject().setActive(false);
    EXPECT_EQ(sound.playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipAndLeavesOneShots) {
    source.setClip(winner);
    // Looping keeps the own clip sounding however long the test takes, so it cannot drop out of
    // the count by ending.
    source.setLoop(true);
    source.playOneShot(winner);
    source.play();
    source.play();  // restarts: still one own sound
    // The device holds one one-shot and one own sound, while the record holds three entries, since
    // a restart counts as a play of its own.
    EXPECT_EQ(sound.playingCount(), 2);
    EXPECT_EQ(takePlayedSounds().size(), 3u);
}

TEST_F(AudioSourceTest, AnUndecodableFileIsNoClip) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("ts-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Audio");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the load.
    std::ofstream(dir / "Audio" / "Broken.wav") << "RIFF but not really a wave file";
    std::optional<std::string> saved;
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    if (const char* a = std::getenv("TUMBLESHOT_ASSETS")) saved = a;
    setenv("TUMBLESHOT_ASSETS", dir.c_str(), 1);
    std::size_t logFrom = Log::lineCount();

    EXPECT_EQ(Resources::load<AudioClip>("Audio/Broken"), nullptr);
    // A missing file gives null as well; the log line shows that this one was found and failed in
    // decoding. Counting from logFrom leaves out messages of earlier tests.
    EXPECT_TRUE(Log::contains("cannot decode", logFrom));

    // A variable that was unset must be unset again, since an empty value is not the same as none.
    if (saved)
        setenv("TUMBLESHOT_ASSETS", saved->c_str(), 1);
    else
        unsetenv("TUMBLESHOT_ASSETS");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ts
