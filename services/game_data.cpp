#include "services/game_data.h"

#include "platform/inspector.h"
#include "platform/ui.h"

namespace ts {

void GameData::inspect(Inspector& in) {
    in.field("gameName", gameName);
    in.field("androidLink", androidLink);
    in.field("iOSLink", iOSLink);
    in.field("nameLabel", nameLabel);
}

}  // namespace ts
