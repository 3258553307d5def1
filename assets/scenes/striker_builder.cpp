#include "assets/scenes/striker_builder.h"

#include <cstring>

#include "assets/scenes/match_geometry.h"
#include "base/tags.h"
#include "match/player.h"
#include "opponent/robot_player.h"
#include "pieces/circle_rotation.h"
#include "pieces/mouse_follow.h"
#include "pieces/striker_area.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {
namespace {

namespace g = match_geometry;

constexpr float kStrikerMass = 3.0f;
constexpr float kStrikerDrag = 0.75f;
/// A person's pull: a press anywhere on the touch area stays inside the dead zone, and full
/// power comes a little past halfway from the base line to the screen's edge straight back, so
/// a finger finds it on every window shape (the default screen is the tightest). With the
/// striker's mass a full-power shot leaves at 20 x 0.9 / 3 = 6 units a second.
constexpr float kDeadPull = 0.25f;
constexpr float kFullPowerPull = 0.9f;
/// Side of the cube around the striker that a press must hit to start aiming.
constexpr float kTouchArea = 0.34f;
constexpr Vec2 kArrowSize{0.36f, 0.09f};
constexpr float kCircleDiameter = 0.16f;

SpriteRenderer& addSprite(GameObject& o, const std::string& picture, Vec2 size,
                          Color tint = Color::white()) {
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = Resources::load<Sprite>(picture);
    r.size = size;
    r.color = tint;
    return r;
}

// The picture with a transparent copy of its width on its left.
Image paddedOnTheLeft(const Image& src) {
    Image padded{src.width * 2, src.height, 4,
                 std::vector<std::uint8_t>(std::size_t(src.width) * 2 * src.height * 4, 0)};
    for (int y = 0; y < src.height; ++y)
        std::memcpy(&padded.bytes[(std::size_t(y) * padded.width + src.width) * 4],
                    &src.bytes[std::size_t(y) * src.width * 4], std::size_t(src.width) * 4);
    return padded;
}

// The arrow picture with its tail at the centre: drawn at the striker, it points away from it.
// Padded when first drawn: a run that never draws decodes no picture.
std::shared_ptr<Sprite> arrowFromCentre() {
    static std::weak_ptr<Sprite> cached;
    if (auto s = cached.lock()) return s;
    auto arrow = Resources::load<Sprite>("Pictures/Arrow");
    if (!arrow) return nullptr;
    auto s = Sprite::onDemand("Pictures/ArrowFromCentre", arrow->width() * 2, arrow->height(),
                              [arrow] { return paddedOnTheLeft(arrow->image()); });
    cached = s;
    return s;
}

enum class Aimer { Person, Computer };

// Hands the aiming component its point A, point B, arrow and power circle.
void buildAimObjects(GameObject& body, Aimer aimer, AimState& parts) {
    GameObject& aim = GameObject::create("Aim", &body);
    GameObject& pointA = GameObject::create("MousePointA", &aim);
    if (aimer == Aimer::Person) pointA.addComponent<mouseFollow>();
    GameObject& pointB = GameObject::create("MousePointB", &aim);
    GameObject& arrow = GameObject::create("Arrow", &aim);
    auto& arrowSprite = arrow.addComponent<SpriteRenderer>();
    arrowSprite.sprite = arrowFromCentre();
    arrowSprite.size = {kArrowSize.x * 2, kArrowSize.y};
    arrowSprite.color = {0, 1, 0, 1};
    arrow.setActive(false);
    GameObject& circle = GameObject::create("Circle", &aim);
    auto& circleSprite = addSprite(circle, "Pictures/PowerCircle",
                                   {kCircleDiameter, kCircleDiameter}, {1, 1, 1, 0.85f});
    circle.setActive(false);
    // The computer shows both objects while it slides and switches their renderers on to aim.
    if (aimer == Aimer::Computer) {
        arrowSprite.setEnabled(false);
        circleSprite.setEnabled(false);
    }
    parts.mousePointA = &pointA;
    parts.mousePointB = &pointB;
    parts.arrow = &arrow;
    parts.circle = &circle;
}

GameObject& buildStrikerBody(GameObject& holder, const std::shared_ptr<Material>& material,
                             Aimer aimer, AimState& parts) {
    GameObject& body = GameObject::create("StrikerBody", &holder);
    body.setTag(std::string(tags::striker));
    body.transform().setRotation(Quat::identity());
    auto& rb = body.addComponent<Rigidbody>();
    rb.setMass(kStrikerMass);
    rb.setDrag(kStrikerDrag);
    rb.setAngularDrag(kStrikerDrag);
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
    body.addComponent<SphereCollider>(g::strikerRadius).setIsTrigger(true);
    auto& mesh = body.addComponent<MeshRenderer>(material, MeshShape::ShadedDisc);
    mesh.size = {2 * g::strikerRadius, 2 * g::strikerRadius};
    mesh.castShadow = false;
    body.addComponent<player>();

    GameObject& redZone = GameObject::create("RedZone", &body);
    redZone.setTag(std::string(tags::redZone));
    redZone.transform().setLocalPosition({0, 0, 0.01f});
    addSprite(redZone, "Pictures/RedZone", {0.26f, 0.26f}).setEnabled(false);
    buildAimObjects(body, aimer, parts);
    parts.strikerPosition = &body;
    return body;
}

// The holder with its aiming component `Aim`, marker, striker body and shadow.
template <class Aim>
GameObject& buildHolder(const HolderDef& def, Aimer aimer) {
    GameObject& holder = GameObject::create(def.name);
    const Vec3 at{0, def.baseLineY, g::holderDepth};
    holder.transform().setPosition(at);
    // Forward toward player 1's edge (-y), right along +x: the arrow turns to the shot's angle.
    holder.transform().setRotation(Quat::euler(90, 0, 0));
    if (aimer == Aimer::Person)
        holder.addComponent<BoxCollider>(Vec3{kTouchArea, kTouchArea, kTouchArea})
            .setIsTrigger(true);
    auto& aim = holder.addComponent<Aim>();

    GameObject& marker = GameObject::create("Marker", &holder);
    marker.transform().setPosition(at + Vec3{0, 0, 0.02f});
    addSprite(marker, "Pictures/Ring", {0.2f, 0.2f}, {1, 1, 1, 0.7f});
    GameObject& body = buildStrikerBody(holder, def.material, aimer, aim);

    GameObject& shadow = GameObject::create("Shadow", &holder);
    addSprite(shadow, "Pictures/Shadow", {0.17f, 0.17f}, {0, 0, 0, 0.45f});
    shadow.addComponent<circleRotation>().followed = &body;
    holder.setActive(def.active);
    return holder;
}

}  // namespace

std::shared_ptr<Material> strikerSkinMaterial(int index) {
    auto m = std::make_shared<Material>(
        "Striker" + std::to_string(index),
        Resources::load<Sprite>("Pictures/Striker" + std::to_string(index)));
    m->setColor("_Color", Color::white());
    m->setFloat("_Metallic", strikerMetallic);
    return m;
}

StrikerView strikerViewOf(GameObject& holder) {
    StrikerView view;
    if (GameObject* marker = holder.findChild("Marker"))
        view.marker = marker->getComponent<SpriteRenderer>();
    GameObject* body = holder.findChild("StrikerBody");
    if (!body) return view;
    view.body = body->getComponent<player>();
    view.rb = body->getComponent<Rigidbody>();
    view.collider = body->getComponent<Collider>();
    view.mesh = body->getComponent<MeshRenderer>();
    return view;
}

GameObject& buildHumanHolder(const HolderDef& def) {
    GameObject& holder = buildHolder<strikerArea>(def, Aimer::Person);
    if (auto* aim = holder.getComponent<strikerArea>()) {
        aim->minDistance = kDeadPull;
        aim->maxDistance = kFullPowerPull;
    }
    return holder;
}

GameObject& buildComputerHolder(const HolderDef& def) {
    return buildHolder<RobotPlayer>(def, Aimer::Computer);
}

}  // namespace ts
