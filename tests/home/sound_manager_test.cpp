// The sound player: the "SFX" switch, exact names, shared clips, and the source's volume carried
// over to later sounds. Runs a headless engine with the sound system (dummy device).

#include "home/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "engine/store/store_service.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace ts {
namespace {

class SoundManagerTest : public ::testing::Test {
  protected:
    Engine engine;
    SoundSystem sound;
    SoundManager* manager = nullptr;

    void SetUp() override {
        // The store and sound state are emptied first so that each test starts alike. The audio
        // source is added before the manager, and the frame that follows lets the manager register
        // and take hold of it.
        installStore(nullptr);
        resetSoundState();
        GameObject& object = GameObject::create("SoundManager");
        object.addComponent<AudioSource>();
        manager = &object.addComponent<SoundManager>();
        engine.runFrames(1);
        Prefs::setString("SFX", "ON");
    }
    void TearDown() override {
        // The world is cleared while the engine and sound system still exist, since both are
        // members destroyed after this method. The sound state and store are reset once no scene
        // object can use them.
        engine.clearWorld();
        resetSoundState();
        installStore(nullptr);
    }
};

TEST_F(SoundManagerTest, RegistersAndPlaysEachNameWithItsClip) {
    EXPECT_EQ(SoundManager::instance.get(), manager);
    ASSERT_TRUE(manager->audioSrc);
    // Two names share a clip: "MarbleCollide" and "MarblewithBoard" both play Audio/MarbleBoard.
    struct Case {
        const char* name;
        const char* clip;
    } cases[] = {{"ButtonClick", "Audio/ButtonClick"}, {"MarbleCollide", "Audio/MarbleBoard"},
                 {"MarblePocket", "Audio/MarbleHole"}, {"MarblewithBoard", "Audio/MarbleBoard"},
                 {"VictoryPanel", "Audio/Winner"},     {"PanelSound", "Audio/PanelSound"}};
    for (const Case& c : cases) {
        manager->PlaySound(c.name);
        // Taking the list empties it, so each pass must find exactly one play.
        auto plays = takePlayedSounds();
        ASSERT_EQ(plays.size(), 1u) << c.name;
        EXPECT_EQ(plays[0].clip, c.clip);
        // The recorded name is that of the object holding the source, not of the sound asked for.
        EXPECT_EQ(plays[0].name, "SoundManager");
    }
}

TEST_F(SoundManagerTest, SilentUnlessSfxIsExactlyOnAndForUnknownNames) {
    for (const char* setting : {"OFF", "", "on"}) {
        Prefs::setString("SFX", setting);
        manager->PlaySound("ButtonClick");
        manager->PlaySound("VictoryPanel");
    }
    // With the switch on again, silence in the next loop can only be due to the names. "Winner" is
    // part of a clip's path, not a sound name, and "ButtonClick " has a trailing blank.
    Prefs::setString("SFX", "ON");
    for (const char* name :
         {"buttonclick", "BUTTONCLICK", "ButtonClick ", "", "Marblewithboard", "Winner"})
        manager->PlaySound(name);
    EXPECT_TRUE(takePlayedSounds().empty());
}

TEST_F(SoundManagerTest, VolumeSetByACallerStaysForLaterSounds) {
    manager->PlaySound("MarblewithBoard");
    // The volume belongs to the shared source, so it holds until someone sets it again. The four
    // plays are therefore recorded at 1, 0.1, 0.1 and 1.
    manager->audioSrc->setVolume(0.1f);
    manager->PlaySound("ButtonClick");
    manager->PlaySound("PanelSound");
    manager->audioSrc->setVolume(1);
    manager->PlaySound("ButtonClick");
    auto plays = takePlayedSounds();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_FLOAT_EQ(plays[0].volume, 1);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.1f);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.1f);
    EXPECT_FLOAT_EQ(plays[3].volume, 1);
}

TEST_F(SoundManagerTest, ALiveRegistrationIsKeptAndAGoneOneIsReplaced) {
    GameObject& second = GameObject::create("Second");
    second.addComponent<AudioSource>();
    SoundManager& other = second.addComponent<SoundManager>();
    engine.runFrames(1);
    EXPECT_EQ(SoundManager::instance.get(), manager);
    // The extra frame lets the destruction take effect before the third manager arrives. The
    // second one is still alive but does not move up: the registration goes to the manager that
    // starts after the old one has gone.
    destroy(&manager->gameObject());
    engine.runFrames(1);
    GameObject& third = GameObject::create("Third");
    third.addComponent<AudioSource>();
    SoundManager& next = third.addComponent<SoundManager>();
    engine.runFrames(1);
    EXPECT_EQ(SoundManager::instance.get(), &next);
    (void)other;
}

}  // namespace
}  // namespace ts
