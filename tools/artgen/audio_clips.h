#pragma once
// The game's default sound clips, synthesized.

#include <string>
#include <vector>

namespace ts::artgen {

struct Clip {
    std::string name;            ///< File name under Audio/ without ".wav".
    std::vector<float> samples;  ///< Mono, 44100 Hz, peak at about -1 dBFS.
};

/// Every clip: ButtonClick, PanelSound, MarbleBoard, MarbleHole, Winner.
std::vector<Clip> allClips();

}  // namespace ts::artgen
