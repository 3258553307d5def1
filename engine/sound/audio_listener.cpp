/*
 * Holds one global volume, kept in 0..1, and has the live sound system reapply it to playing
 * channels.
 */
#include <algorithm>

#include "engine/sound/sound_system.h"
#include "platform/sound.h"

namespace ts {
namespace {
float listenerVolume = 1.0f;
}

float AudioListener::volume() {
    return listenerVolume;
}

void AudioListener::setVolume(float v) {
    listenerVolume = std::clamp(v, 0.0f, 1.0f);
    if (SoundSystem* sound = SoundSystem::current()) sound->listenerChanged();
}

}  // namespace ts
