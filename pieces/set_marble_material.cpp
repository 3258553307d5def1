/*
 * Reads the stored skin number every frame and puts the matching material on the side 1 striker's
 * mesh, so a changed selection shows at the next update.
 */
#include "pieces/set_marble_material.h"

#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "pieces/match_lookup.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/store.h"

namespace ts {

void setMarbleMaterial::update() {
    setStrikerMaterial(Prefs::getInt(ResourceManager::CurrentSelectedStriker));
}

void setMarbleMaterial::setStrikerMaterial(int strikerNumber) {
    // The number comes from stored preferences, so it is checked before it indexes the list: with
    // 4 materials, 0 to 3 pass, while -1 and 4 change nothing.
    if (strikerNumber < 0 || strikerNumber >= int(strikerMaterials.size())) return;
    gameManager* match = runningMatch();
    MeshRenderer* renderer = match ? match->view.side1.striker.mesh.get() : nullptr;
    // Called every frame: a striker already wearing the skin is left as it is.
    const std::shared_ptr<Material>& skin = strikerMaterials[std::size_t(strikerNumber)];
    // totalNumberOfStriker acts only as an on/off switch here; the range check above uses the
    // list's own size.
    if (!renderer || totalNumberOfStriker <= 0 || renderer->sharedMaterial() == skin) return;
    renderer->setMaterial(skin);
}

void setMarbleMaterial::inspect(Inspector& in) {
    using M = MemberTable<setMarbleMaterial>;
    static const M members{
        M::derived("strikerMaterials",
                   [](const setMarbleMaterial& s) { return namesOf(s.strikerMaterials); }),
        {"totalNumberOfStriker", &setMarbleMaterial::totalNumberOfStriker},
        {"setStrikerMaterial", &setMarbleMaterial::setStrikerMaterial},
    };
    members.list(*this, in);
}

}  // namespace ts
