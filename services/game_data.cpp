/*
 * Lists the entry's four fields by name for the inspector, through one static table built on first
 * use and shared by all instances.
 */
#include "services/game_data.h"

#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {

void GameData::inspect(Inspector& in) {
    static const MemberTable<GameData> members{
        {"gameName", &GameData::gameName},
        {"androidLink", &GameData::androidLink},
        {"iOSLink", &GameData::iOSLink},
        {"nameLabel", &GameData::nameLabel},
    };
    members.list(*this, in);
}

}  // namespace ts
