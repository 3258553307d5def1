/*
 * Plays a component's clips through the current sound system, under the component's handle, by
 * which later volume changes and stops find them. play() and playOneShot() meet in start(), which
 * records the sound before it looks for a sound system, so the record does not depend on a device.
 */
#include <algorithm>

#include "engine/sound/audio_samples.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "platform/member_table.h"
#include "platform/sound.h"

namespace ts {

// live_ is not copied: the copy cannot take over the original's state and has it set by onLive.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), volume_(o.volume_), clip_(o.clip_), loop_(o.loop_) {}

AudioSource::~AudioSource() {
    if (SoundSystem* sound = SoundSystem::current()) sound->stopOwner(handle());
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (SoundSystem* sound = SoundSystem::current()) sound->setOwnerVolume(handle(), volume_);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    start(clip, std::max(volumeScale, 0.0f), false);
}

void AudioSource::play() {
    if (!canPlay() || !clip_) return;
    // Stops only the source's own clip, so a restart does not overlap itself while one-shots ring
    // out.
    if (SoundSystem* sound = SoundSystem::current()) sound->stopOwner(handle(), true);
    start(clip_, 1.0f, true);
}

void AudioSource::stop() {
    if (SoundSystem* sound = SoundSystem::current()) sound->stopOwner(handle());
}

bool AudioSource::canPlay() const {
    return live_ && enabled();
}

void AudioSource::start(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool own) {
    if (!clip || !canPlay()) return;
    recordPlayedSound({gameObject().name(), clip->path(),
                       std::clamp(volume_ * volumeScale, 0.0f, 1.0f), AudioListener::volume()});
    if (SoundSystem* sound = SoundSystem::current())
        sound->start(clip->samples().chunk(), handle(), volume_, volumeScale, own, own && loop_);
}

void AudioSource::inspect(Inspector& in) {
    using M = MemberTable<AudioSource>;
    // Volume goes through its setter, which clamps it and reaches playing sounds; loop is a plain
    // field and counts from the next play().
    static const M members{
        M::property("volume", &AudioSource::volume, &AudioSource::setVolume),
        {"loop", &AudioSource::loop_},
    };
    members.list(*this, in);
}

void AudioSource::onLive(bool live) {
    live_ = live;
    if (!live) stop();
}

void AudioSource::onEnabledChanged() {
    if (!enabled()) stop();
}

}  // namespace ts
