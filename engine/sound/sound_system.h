#pragma once
// The sound device behind platform/sound.h, over SDL_mixer. Create one after the Engine and keep
// it for the run (one at a time); it teaches Resources to load AudioClip. With no device (none
// wanted, or none could be opened even with SDL's dummy driver) every sound call still works,
// silently.

#include <string>
#include <vector>

#include "platform/object.h"

struct Mix_Chunk;

namespace ts {

struct SoundOptions {
    /// False runs silent from the start (fast simulation).
    bool openDevice = true;
    /// Sounds that can play at once; a one-shot beyond that is dropped (it is still recorded).
    int channels = 32;
};

class SoundSystem {
  public:
    explicit SoundSystem(SoundOptions options = {});
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// The live sound system (nullptr when none).
    static SoundSystem* current();

    /// A device is open and sounds are mixed.
    bool deviceOpen() const { return open_; }
    /// The SDL audio driver in use ("pulseaudio", "dummy"); empty when silent.
    const std::string& driver() const { return driver_; }
    /// Sounds being mixed right now (0 when silent).
    int playingCount() const;
    /// Counts device openings in this process; a clip decoded for an older device is decoded again.
    int deviceGeneration() const { return generation_; }

    // Used by the audio components (main thread).
    /// Starts `chunk` on a free channel for the source `owner` at its volume × `scale` (then ×
    /// the listener volume); `own` marks the source's own clip, `loop` repeats it. False when
    /// nothing started.
    bool start(Mix_Chunk* chunk, Handle owner, float sourceVolume, float scale, bool own,
               bool loop);
    /// Sets the volume of every sound `owner` still plays: its new volume × each sound's scale.
    void setOwnerVolume(Handle owner, float volume);
    /// Stops `owner`'s sounds: all of them, or only its own clip.
    void stopOwner(Handle owner, bool ownOnly = false);
    /// Applies a new listener volume to what is playing.
    void listenerChanged();

  private:
    bool openDevice();
    bool tryOpen();
    void applyVolume(int channel);

    struct ChannelUse {
        Handle owner;
        float scale = 1;   ///< the one-shot's volume scale
        float volume = 1;  ///< source volume × scale
        bool own = false;
    };
    std::vector<ChannelUse> channels_;
    SoundOptions options_;
    bool open_ = false;
    bool audioInit_ = false;
    std::string driver_;
    int generation_ = 0;
};

}  // namespace ts
