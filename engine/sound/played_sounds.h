#pragma once
// The record of every sound the game played, device or not: for tests and the driver's `sounds`.

#include <string>
#include <vector>

namespace ts {

/// One play, as it was started.
struct PlayedSound {
    std::string name;          ///< name of the object whose source played it
    std::string clip;          ///< the clip's resource path ("Audio/ButtonClick")
    float volume = 1;          ///< source volume × volume scale, clamped to 0..1
    float listenerVolume = 1;  ///< the global listener volume at that moment
};

/// Sounds played since the last call, oldest first; the record is emptied. Plays of a missing
/// clip, or by a disabled or inactive source, are not recorded: they played nothing.
std::vector<PlayedSound> takePlayedSounds();
/// Adds one play (the audio source does this). Only the newest few thousand are kept.
void recordPlayedSound(PlayedSound sound);
/// A fresh start: empties the record and sets the listener volume back to 1.
void resetSoundState();

}  // namespace ts
