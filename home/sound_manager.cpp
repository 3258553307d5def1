/*
 * Loads the sound clips at start and plays them by name through one audio source. PlaySound is the
 * gate: it reads the sound setting from the store on each call, so a flipped switch counts from
 * the next sound on, and then maps the name to a clip. playContact goes through the same gate and
 * afterwards sets the source's volume from the speed of the impact. While there is no audio
 * source, both do nothing.
 */
#include "home/sound_manager.h"

#include "home/resource_manager.h"
#include "platform/member_table.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace ts {

Ref<SoundManager> SoundManager::instance;

void SoundManager::start() {
    // A player that starts while another is registered leaves that one in place, but still loads
    // its own clips.
    if (!instance) instance = this;
    buttonClicked = Resources::load<AudioClip>("Audio/ButtonClick");
    marbleCollide = Resources::load<AudioClip>("Audio/MarbleBoard");
    marblePocketed = Resources::load<AudioClip>("Audio/MarbleHole");
    marbleBoard = Resources::load<AudioClip>("Audio/MarbleBoard");
    panelSound = Resources::load<AudioClip>("Audio/PanelSound");
    victoryPanel = Resources::load<AudioClip>("Audio/Winner");
    audioSrc = gameObject().getComponent<AudioSource>();
}

void SoundManager::PlaySound(const std::string& clip) {
    if (Prefs::getString(ResourceManager::SOUND_EFFECT) != "ON" || clip.empty() || !audioSrc)
        return;
    // Points at the chosen member, so no shared pointer is copied; it stays null for an unknown
    // name, which then plays nothing.
    const std::shared_ptr<AudioClip>* chosen = nullptr;
    if (clip == "ButtonClick")
        chosen = &buttonClicked;
    else if (clip == "MarbleCollide")
        chosen = &marbleCollide;
    else if (clip == "MarblePocket")
        chosen = &marblePocketed;
    else if (clip == "MarblewithBoard")
        chosen = &marbleBoard;
    else if (clip == "VictoryPanel")
        chosen = &victoryPanel;
    else if (clip == "PanelSound")
        chosen = &panelSound;
    if (chosen) audioSrc->playOneShot(*chosen);
}

void SoundManager::playContact(float contactSpeed, float fullVolumeSpeed) {
    PlaySound("MarblewithBoard");
    // With fullVolumeSpeed 10, a speed of 4 gives volume 0.4 and a speed of 25 is held at 1. The
    // division needs a fullVolumeSpeed above 0. The volume is set even while sound effects are
    // switched off.
    if (audioSrc) audioSrc->setVolume(math::clamp01(contactSpeed / fullVolumeSpeed));
}

void SoundManager::inspect(Inspector& in) {
    using M = MemberTable<SoundManager>;
    // A clip shows as the resource it was loaded from.
    auto clip = [](std::string_view name, std::shared_ptr<AudioClip> SoundManager::*member) {
        // The member pointer is captured by value, because the static table keeps this reader
        // after inspect has returned.
        return M::shown(name, [member](const SoundManager& s) {
            const auto& c = s.*member;
            return c ? std::optional<std::string>(c->path()) : std::nullopt;
        });
    };
    static const M members{
        {"instance", &SoundManager::instance},
        clip("buttonClicked", &SoundManager::buttonClicked),
        clip("marbleCollide", &SoundManager::marbleCollide),
        clip("marblePocketed", &SoundManager::marblePocketed),
        clip("marbleBoard", &SoundManager::marbleBoard),
        clip("panelSound", &SoundManager::panelSound),
        clip("victoryPanel", &SoundManager::victoryPanel),
        {"audioSrc", &SoundManager::audioSrc},
        {"PlaySound", &SoundManager::PlaySound},
    };
    members.list(*this, in);
}

}  // namespace ts
