#pragma once
// What an AudioClip holds: its file, and the samples decoded for the current device.

#include <filesystem>

#include "platform/sound.h"

struct Mix_Chunk;

namespace ts {

struct AudioClip::Samples {
    std::filesystem::path file;
    ~Samples();
    /// The decoded chunk for the open device, decoded now if needed; nullptr when silent.
    Mix_Chunk* chunk();

  private:
    Mix_Chunk* chunk_ = nullptr;
    int generation_ = 0;
};

/// Makes Resources::load<AudioClip> work (the sound system does this when it starts).
void registerAudioClipLoader();

}  // namespace ts
