#pragma once
// Sound: clips loaded from the build's resources, audio sources on objects, and the global
// listener volume. With no sound device every call still succeeds, silently; every play is
// recorded either way, so tests and the driver can see what the game played.

#include <memory>
#include <string>

#include "platform/object.h"

namespace ts {

class Inspector;

/// A sound clip: Resources::load<AudioClip>("Audio/ButtonClick") finds "Audio/ButtonClick.wav"
/// or ".ogg" under the resource folder; a missing or unreadable file gives nullptr.
class AudioClip {
  public:
    /// The engine's decoded samples (opaque to the game).
    struct Samples;

    AudioClip(std::string path, std::shared_ptr<Samples> samples);
    ~AudioClip();

    /// The resource path it was loaded from ("Audio/ButtonClick").
    const std::string& path() const { return path_; }
    /// The last segment of the path ("ButtonClick").
    std::string name() const;
    /// Engine use: the samples behind the clip.
    Samples& samples() const { return *samples_; }

  private:
    std::string path_;
    std::shared_ptr<Samples> samples_;
};

/// Plays clips from its object. One-shots overlap freely; the volume applies to the sounds
/// already playing and to every later one until it is set again.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    /// 0 (silent) to 1 (full); values outside are clamped.
    float volume() const { return volume_; }
    void setVolume(float v);

    /// Plays `clip` once, over whatever else plays, at volume() × `volumeScale`. A null clip, a
    /// disabled source or a source whose object is not active in a running scene plays nothing.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// The source's own clip, for play(): one at a time, optionally looping.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    /// Starts clip() from the beginning (stopping its previous play), under the same rules as
    /// playOneShot.
    void play();
    /// Stops every sound of this source, one-shots included.
    void stop();

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;
    void onEnabledChanged() override;

  private:
    bool canPlay() const;
    void start(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool own);

    float volume_ = 1.0f;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool live_ = false;
};

/// The one listener: scales every sound of the game, those already playing included.
class AudioListener {
  public:
    /// 0 mutes all game audio, 1 is full; values outside are clamped.
    static float volume();
    static void setVolume(float v);
};

}  // namespace ts
