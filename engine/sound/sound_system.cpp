/*
 * Mixes sounds through SDL_mixer and notes in channels_ which owner each channel serves, so that
 * volume changes and stops reach the right ones. The constructor tries the real device, then the
 * dummy driver; if neither opens, open_ stays false and the playing calls return early. Audio
 * sources find the one live system through current().
 */
#include "engine/sound/sound_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log_routing.h"
#include "engine/sound/audio_samples.h"
#include "platform/log.h"
#include "platform/sound.h"

namespace ts {
namespace {

SoundSystem* liveSystem = nullptr;
// Counts across all sound systems of the process, so a new device never repeats an earlier
// generation.
int openings = 0;

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

int mixerVolume(float v) {
    // Adding 0.5 rounds to the nearest step: with MIX_MAX_VOLUME at 128, 0.7 gives 89.6 and so 90.
    return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SoundSystem::SoundSystem(SoundOptions options) : options_(options) {
    if (liveSystem) throw std::logic_error("only one sound system may run at a time");
    liveSystem = this;
    // Done before the silent return, so clips can be loaded without a device too.
    registerAudioClipLoader();
    if (!options_.openDevice) {
        Log::info("sound: running silent");
        return;
    }
    if (!openDevice()) Log::warning("sound: no audio device could be opened; running silent");
}

SoundSystem::~SoundSystem() {
    LibraryOutputToLog quiet("sound: ");
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    // Tracked apart from open_, because the subsystem can be up although Mix_OpenAudio failed.
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (liveSystem == this) liveSystem = nullptr;
}

SoundSystem* SoundSystem::current() {
    return liveSystem;
}

int SoundSystem::playingCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

bool SoundSystem::openDevice() {
    // The sound library's own complaints (ALSA's, on a machine without a sound card) are for
    // the log, not the player's terminal.
    LibraryOutputToLog quiet("sound: ");
    if (tryOpen()) return true;
    // A desktop without a working sound server: SDL still mixes into its dummy driver, so the
    // same code runs. The hint must beat SDL_AUDIODRIVER from the environment.
    Log::info(std::string("sound: opening the audio device failed (") + SDL_GetError() +
              "); falling back to the dummy driver");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = tryOpen();
    // Later sound systems try the real device again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

bool SoundSystem::tryOpen() {
    // SDL chooses its driver when the subsystem starts, so what a failed first try left running
    // must be shut down before the dummy hint can take effect.
    if (audioInit_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioInit_ = true;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    int channels = std::max(1, options_.channels);
    Mix_AllocateChannels(channels);
    // One entry per mixer channel, with the channel number as the index.
    channels_.assign(std::size_t(channels), ChannelUse{});
    open_ = true;
    generation_ = ++openings;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    Log::info("sound: audio device open (" + driver_ + ")");
    return true;
}

bool SoundSystem::start(Mix_Chunk* chunk, Handle owner, float sourceVolume, float scale, bool own,
                        bool loop) {
    if (!open_ || !chunk) return false;
    // Channel -1 asks for any free one, and the call returns -1 when all are busy. A loop count of
    // -1 repeats without end, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channels_.size())) {
        // A channel without an entry could not be found again by its owner, so its sound is
        // stopped at once.
        if (channel >= 0) Mix_HaltChannel(channel);
        return false;
    }
    ChannelUse& use = channels_[std::size_t(channel)];
    use.owner = owner;
    use.own = own;
    use.scale = scale;
    use.volume = std::clamp(sourceVolume * scale, 0.0f, 1.0f);
    // A mixer channel keeps the volume of its previous sound, so each new sound must set its own.
    applyVolume(channel);
    return true;
}

void SoundSystem::setOwnerVolume(Handle owner, float volume) {
    if (!open_) return;
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        ChannelUse& use = channels_[std::size_t(ch)];
        // An entry keeps its owner after its sound has ended, hence the check that the channel is
        // still playing.
        if (!(use.owner == owner) || !Mix_Playing(ch)) continue;
        // Works from the stored scale, not the old product: a sound started at 0.5 × 0.6 = 0.3
        // goes to 0.6 when its source is set to 1.
        use.volume = std::clamp(volume * use.scale, 0.0f, 1.0f);
        applyVolume(ch);
    }
}

void SoundSystem::stopOwner(Handle owner, bool ownOnly) {
    if (!open_) return;
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        ChannelUse& use = channels_[std::size_t(ch)];
        if (!(use.owner == owner) || (ownOnly && !use.own)) continue;
        Mix_HaltChannel(ch);
        // Clearing the entry keeps later calls for this owner from matching the channel.
        use = ChannelUse{};
    }
}

void SoundSystem::listenerChanged() {
    if (!open_) return;
    for (int ch = 0; ch < int(channels_.size()); ++ch)
        if (Mix_Playing(ch)) applyVolume(ch);
}

void SoundSystem::applyVolume(int channel) {
    // The listener volume is multiplied in only here and never stored, so listenerChanged() can
    // reapply it without compounding: 0.5 × 0.5 gives mixer volume 32.
    Mix_Volume(channel,
               mixerVolume(channels_[std::size_t(channel)].volume * AudioListener::volume()));
}

}  // namespace ts
