#pragma once
// The sound player every scene carries.

namespace ts {

class GameObject;

/// A root object "SoundManager" with its audio source and the sound player.
GameObject& buildSoundPlayer();

}  // namespace ts
