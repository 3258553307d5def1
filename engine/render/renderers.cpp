/*
 * Tells RenderRegistry when a renderer goes live or stops, and keeps mesh materials shared until
 * one is about to be edited.
 */
#include "engine/render/render_registry.h"
#include "platform/inspector.h"

namespace ts {

// Withdraws here as well, so destruction does not depend on an earlier onLive(false).
SpriteRenderer::~SpriteRenderer() {
    RenderRegistry::setLive(*this, false);
}

void SpriteRenderer::inspect(Inspector& in) {
    in.field("color", color);
    in.field("sortingOrder", sortingOrder);
    in.field("size", size);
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

// The first call on a shared material clones it, so edits through the reference change this mesh
// alone; later calls return the same owned object. Don't keep the reference across setMaterial(),
// which may release that object.
Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
    } else if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
    }
    ownsMaterial_ = true;
    return *material_;
}

// The new material counts as shared, whatever was owned before, so the next material() call clones
// it.
void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

void MeshRenderer::inspect(Inspector& in) {
    in.field("sortingOrder", sortingOrder);
    in.field("size", size);
    in.field("castShadow", castShadow);
}

void MeshRenderer::onLive(bool live) {
    RenderRegistry::setLive(*this, live);
}

}  // namespace ts
