/*
 * Creates one root object, puts the audio source on it before the sound manager, and returns it.
 */
#include "assets/scenes/sound_player_builder.h"

#include "home/sound_manager.h"
#include "platform/object.h"
#include "platform/sound.h"

namespace ts {

GameObject& buildSoundPlayer() {
    GameObject& o = GameObject::create("SoundManager");
    o.addComponent<AudioSource>();
    o.addComponent<SoundManager>();
    return o;
}

}  // namespace ts
