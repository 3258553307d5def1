/*
 * Connects the sprite and mesh components to the render registry and the inspector. Changes of
 * live state are passed straight on to the registry, and the destructors report false as well.
 * MeshRenderer also manages its material copy-on-write: one set from outside stays shared until
 * material() is called.
 */
#include "engine/render/render_registry.h"
#include "platform/member_table.h"

namespace ts {

SpriteRenderer::~SpriteRenderer() {
    RenderRegistry::setLive(*this, false);
}

void SpriteRenderer::inspect(Inspector& in) {
    static const MemberTable<SpriteRenderer> members{
        {"color", &SpriteRenderer::color},
        {"sortingOrder", &SpriteRenderer::sortingOrder},
        {"size", &SpriteRenderer::size},
    };
    members.list(*this, in);
}

void SpriteRenderer::onLive(bool live) {
    RenderRegistry::setLive(*this, live);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material, MeshShape s)
    : shape(s), material_(std::move(material)) {}

// A copy gets its own copy of an owned material; shared ones stay shared.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      shape(o.shape),
      size(o.size),
      sortingOrder(o.sortingOrder),
      castShadow(o.castShadow),
      material_(o.ownsMaterial_ && o.material_ ? std::make_shared<Material>(*o.material_)
                                               : o.material_),
      ownsMaterial_(o.ownsMaterial_) {}

MeshRenderer::~MeshRenderer() {
    RenderRegistry::setLive(*this, false);
}

// The first call after setMaterial swaps the shared material for a private copy, so edits through
// the reference do not reach other holders of the original. Later calls return that same copy.
Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
    } else if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
    }
    ownsMaterial_ = true;
    return *material_;
}

// Clears ownership, so the next material() call clones `m` even when nobody else holds it.
void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

void MeshRenderer::inspect(Inspector& in) {
    static const MemberTable<MeshRenderer> members{
        {"sortingOrder", &MeshRenderer::sortingOrder},
        {"size", &MeshRenderer::size},
        {"castShadow", &MeshRenderer::castShadow},
    };
    members.list(*this, in);
}

void MeshRenderer::onLive(bool live) {
    RenderRegistry::setLive(*this, live);
}

}  // namespace ts
