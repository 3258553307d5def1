/*
 * Exposes one entry's name and its two store links to the inspector.
 */
#include "services/game_data.h"

#include "platform/inspector.h"

namespace ts {

void GameData::inspect(Inspector& in) {
    in.field("gameName", gameName);
    in.field("androidLink", androidLink);
    in.field("iOSLink", iOSLink);
}

}  // namespace ts
