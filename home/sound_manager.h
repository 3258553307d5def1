#pragma once
// The sound player of a scene: plays every sound effect by name through the one audio source on
// its object, only while sound effects are switched on ("SFX" is "ON"). Callers set the source's
// volume themselves; it stays for every later sound of the source.

#include <memory>
#include <string>

#include "platform/behaviour.h"

namespace ts {

class AudioClip;
class AudioSource;

class SoundManager : public Behaviour {
  public:
    /// The registered sound player of the running scene.
    static Ref<SoundManager> instance;

    std::shared_ptr<AudioClip> buttonClicked;   ///< "Audio/ButtonClick"
    std::shared_ptr<AudioClip> marbleCollide;   ///< "Audio/MarbleBoard"
    std::shared_ptr<AudioClip> marblePocketed;  ///< "Audio/MarbleHole"
    std::shared_ptr<AudioClip> marbleBoard;     ///< "Audio/MarbleBoard"
    std::shared_ptr<AudioClip> panelSound;      ///< "Audio/PanelSound"
    std::shared_ptr<AudioClip> victoryPanel;    ///< "Audio/Winner"
    /// The audio source on this object, shared by every sound of the scene.
    Ref<AudioSource> audioSrc;

    /// Plays the sound named `clip` ("ButtonClick", "MarbleCollide", "MarblePocket",
    /// "MarblewithBoard", "VictoryPanel", "PanelSound"; exact case) once, overlapping.
    void PlaySound(const std::string& clip);
    /// The sound of a body meeting the board at `contactSpeed`: "MarblewithBoard", with the
    /// source's volume growing with the speed up to full at `fullVolumeSpeed`.
    void playContact(float contactSpeed, float fullVolumeSpeed);

    void start() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
