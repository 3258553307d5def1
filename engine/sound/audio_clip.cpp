/*
 * Finds the sound file behind a resource name and turns it into an AudioClip whose samples are
 * decoded for the open device. The loader registered with Resources only picks the file and names
 * the clip; Samples::chunk() does the decoding, and is called again for each play. Without a
 * device a clip still loads, undecoded.
 */
#include <SDL_mixer.h>

#include <system_error>

#include "engine/sound/audio_samples.h"
#include "engine/sound/sound_system.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace ts {
namespace {

constexpr const char* kExtensions[] = {".wav", ".ogg"};

std::filesystem::path clipFileFor(const std::filesystem::path& base) {
    for (const char* ext : kExtensions) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        // An empty file is passed over, so a zero-byte .wav lets the .ogg beside it be used.
        if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0)
            return file;
    }
    return {};
}

std::shared_ptr<void> loadClip(const std::filesystem::path& base) {
    std::filesystem::path file = clipFileFor(base);
    if (file.empty()) return nullptr;
    auto samples = std::make_shared<AudioClip::Samples>();
    samples->file = file;
    SoundSystem* sound = SoundSystem::current();
    // Decode now when a device is open, so a bad file is found here and not mid-game.
    if (sound && sound->deviceOpen() && !samples->chunk()) {
        Log::warning("sound: cannot decode " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    std::string path = base.lexically_relative(Resources::directory()).generic_string();
    // A base outside the resource directory would give a name starting with "..", so the bare file
    // name stands in.
    if (path.empty() || path.starts_with("..")) path = base.filename().string();
    return std::make_shared<AudioClip>(std::move(path), std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string path, std::shared_ptr<Samples> samples)
    : path_(std::move(path)), samples_(std::move(samples)) {}

AudioClip::~AudioClip() = default;

std::string AudioClip::name() const {
    auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

AudioClip::Samples::~Samples() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::Samples::chunk() {
    SoundSystem* sound = SoundSystem::current();
    if (!sound || !sound->deviceOpen()) return nullptr;
    // Decoding converts the samples to the open device's format, so a chunk from an earlier
    // opening is replaced. A failed decode leaves null, and the next call tries again.
    if (chunk_ && generation_ == sound->deviceGeneration()) return chunk_;
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = Mix_LoadWAV(file.string().c_str());
    generation_ = sound->deviceGeneration();
    return chunk_;
}

void registerAudioClipLoader() {
    Resources::registerLoader<AudioClip>(&loadClip);
}

}  // namespace ts
