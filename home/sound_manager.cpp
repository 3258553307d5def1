#include "home/sound_manager.h"

#include "home/resource_manager.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace ts {

Ref<SoundManager> SoundManager::instance;

void SoundManager::start() {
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

void SoundManager::inspect(Inspector& in) {
    in.field("instance", instance);
    // A clip shows as the resource it was loaded from.
    for (auto [name, clip] : {std::pair{"buttonClicked", &buttonClicked},
                              {"marbleCollide", &marbleCollide},
                              {"marblePocketed", &marblePocketed},
                              {"marbleBoard", &marbleBoard},
                              {"panelSound", &panelSound},
                              {"victoryPanel", &victoryPanel}})
        in.shown(name, *clip ? std::optional<std::string>((*clip)->path()) : std::nullopt);
    in.field("audioSrc", audioSrc);
    in.operation("PlaySound", [this](const Arg& a) {
        if (auto* name = std::get_if<std::string>(&a)) PlaySound(*name);
    });
}

}  // namespace ts
