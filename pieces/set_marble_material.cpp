#include "pieces/set_marble_material.h"

#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "pieces/match_lookup.h"
#include "platform/rendering.h"
#include "platform/store.h"

namespace ts {

void setMarbleMaterial::update() {
    setStrikerMaterial(Prefs::getInt(ResourceManager::CurrentSelectedStriker));
}

void setMarbleMaterial::setStrikerMaterial(int strikerNumber) {
    if (strikerNumber < 0 || strikerNumber >= int(strikerMaterials.size())) return;
    gameManager* match = runningMatch();
    MeshRenderer* renderer = match ? match->view.side1.striker.mesh.get() : nullptr;
    // Called every frame: a striker already wearing the skin is left as it is.
    const std::shared_ptr<Material>& skin = strikerMaterials[std::size_t(strikerNumber)];
    if (!renderer || totalNumberOfStriker <= 0 || renderer->sharedMaterial() == skin) return;
    renderer->setMaterial(skin);
}

void setMarbleMaterial::inspect(Inspector& in) {
    // Materials show by name (a copy: lists are never set from outside).
    std::vector<std::string> materials;
    for (const auto& m : strikerMaterials) materials.push_back(m ? m->name() : "");
    in.field("strikerMaterials", materials);
    in.field("totalNumberOfStriker", totalNumberOfStriker);
    in.operation("setStrikerMaterial", [this](const Arg& a) {
        if (auto* n = std::get_if<double>(&a)) setStrikerMaterial(int(*n));
    });
}

}  // namespace ts
