/*
 * Prefers the registered controller and searches the scene only while none is registered.
 */
#include "pieces/match_lookup.h"

#include "match/game_manager.h"

namespace ts {

gameManager* runningMatch() {
    if (gameManager::instance) return gameManager::instance.get();
    return GameObject::findObjectOfType<gameManager>();
}

}  // namespace ts
