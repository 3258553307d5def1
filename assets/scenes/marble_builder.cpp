/*
 * Assembles marbles as object trees and registers named templates that build them later. Racked
 * marbles and returned ones go through the same buildMarble, which differs for them only in
 * collider and rigidbody settings. The set chosen by the caller decides both the picture and the
 * tag of the result. The pictures that fly to the trays are simpler: a sprite and a PocketedMarble
 * on the root itself, with no body.
 */
#include "assets/scenes/marble_builder.h"

#include <string>

#include "assets/scenes/match_geometry.h"
#include "base/tags.h"
#include "match/pocketed_marble.h"
#include "pieces/snooker_ball_controller.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {
namespace {

namespace g = match_geometry;

constexpr int kMarbleCount = 18;
constexpr float kMarbleMass = 1.0f;
constexpr float kMarbleDrag = 0.75f;
constexpr float kMarbleFriction = 0.1f;
constexpr float kMarbleMetallic = 0.55f;

const char* pictureOf(MarbleSet set) {
    return set == MarbleSet::Type1 ? "Pictures/Marble1" : "Pictures/Marble2";
}
std::string_view tagOf(MarbleSet set) {
    return set == MarbleSet::Type1 ? tags::marbleSet1 : tags::marbleSet2;
}

// One material per set, shared until a marble greys its own copy.
std::shared_ptr<Material> materialOf(MarbleSet set) {
    // Each call makes a new Material around the set's sprite, named after the set's tag.
    auto m = std::make_shared<Material>(std::string(tagOf(set)),
                                        Resources::load<Sprite>(pictureOf(set)));
    m->setColor("_Color", Color::white());
    m->setFloat("_Metallic", kMarbleMetallic);
    return m;
}

void buildFlyingPicture(GameObject& root, MarbleSet set) {
    auto& sprite = root.addComponent<SpriteRenderer>();
    sprite.sprite = Resources::load<Sprite>(pictureOf(set));
    sprite.size = {2 * g::marbleRadius, 2 * g::marbleRadius};
    sprite.sortingOrder = 5;
    root.addComponent<PocketedMarble>();
}

}  // namespace

void buildMarble(GameObject& container, MarbleSet set, bool returned) {
    // Origin has to be created before Body: child order is the contract, with the mark at index 0
    // and the body at index 1.
    GameObject::create("Origin", &container);
    GameObject& body = GameObject::create("Body", &container);
    body.setTag(std::string(tagOf(set)));

    auto& rb = body.addComponent<Rigidbody>();
    rb.setMass(kMarbleMass);
    rb.setDrag(kMarbleDrag);
    rb.setAngularDrag(kMarbleDrag);
    auto& collider = body.addComponent<SphereCollider>(g::marbleRadius);
    collider.material().friction = kMarbleFriction;
    if (returned) {
        // Until the next shot makes it solid it must not fall: a trigger meets no board.
        collider.setIsTrigger(true);
        rb.setUseGravity(false);
        // Only depth is frozen; x and y stay free, so the marble can still move across the board.
        rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
    }
    // The disc is drawn at the collider's diameter, 2 x 0.055 = 0.11 units, so what is seen
    // matches what collides.
    auto& mesh = body.addComponent<MeshRenderer>(materialOf(set), MeshShape::ShadedDisc);
    mesh.size = {2 * g::marbleRadius, 2 * g::marbleRadius};
    body.addComponent<SnookerBallController>();
}

GameObject& buildMarbleContainer() {
    GameObject& all = GameObject::create("AllMarble");
    all.setTag(std::string(tags::allMarbles));
    for (int k = 0; k < kMarbleCount; ++k) {
        // Even k gives Type1 and odd k Type2, so 18 marbles split nine and nine, the number of
        // sockets in each tray.
        const MarbleSet set = k % 2 == 0 ? MarbleSet::Type1 : MarbleSet::Type2;
        GameObject& marble = GameObject::create("Marble" + std::to_string(k), &all);
        // All start at x = 0, y = 0 and overlap until the rack is laid out; only the depth, -0.82,
        // is already the resting one.
        marble.transform().setPosition({0, 0, g::marbleDepth});
        buildMarble(marble, set, false);
    }
    return all;
}

// buildMatchScene loads the PocketedMarble templates by name, so registration belongs before it.
void registerMarbleTemplates() {
    Resources::registerTemplate(
        "marblenew1", [](GameObject& root) { buildMarble(root, MarbleSet::Type1, true); });
    Resources::registerTemplate(
        "marblenew2", [](GameObject& root) { buildMarble(root, MarbleSet::Type2, true); });
    Resources::registerTemplate(
        "PocketedMarble1", [](GameObject& root) { buildFlyingPicture(root, MarbleSet::Type1); });
    Resources::registerTemplate(
        "PocketedMarble2", [](GameObject& root) { buildFlyingPicture(root, MarbleSet::Type2); });
}

}  // namespace ts
