#pragma once
// Player 1's striker skin: every frame, the striker body of player 1's holder wears the material
// of the skin stored as "CurrentSelectedStriker".

#include <memory>
#include <vector>

#include "platform/behaviour.h"

namespace ts {

class Material;

class setMarbleMaterial : public Behaviour {
  public:
    /// One material per striker skin, indexed by skin number (scene data).
    std::vector<std::shared_ptr<Material>> strikerMaterials;
    /// Number of skins; with 0 nothing is assigned.
    int totalNumberOfStriker = 0;

    /// Gives player 1's striker body the material of skin `strikerNumber`. A number outside
    /// `strikerMaterials` leaves the striker as it is.
    void setStrikerMaterial(int strikerNumber);

    void update() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
