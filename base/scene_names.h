#pragma once
// The names the game's scenes are registered, loaded and recorded under.

#include <string_view>

namespace ts::scenes {

inline constexpr std::string_view splash = "Splash";
inline constexpr std::string_view home = "HomeScene";
inline constexpr std::string_view vsComputer = "VsComputer";
inline constexpr std::string_view vsPlayer = "VsPlayer";
/// The engine's own development scene.
inline constexpr std::string_view engineCheck = "EngineCheck";

/// One of the two match scenes.
constexpr bool isMatch(std::string_view scene) {
    return scene == vsComputer || scene == vsPlayer;
}

}  // namespace ts::scenes
