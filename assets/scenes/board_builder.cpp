#include "assets/scenes/board_builder.h"

#include <cmath>

#include "assets/scenes/match_geometry.h"
#include "base/tags.h"
#include "match/marble_cover.h"
#include "match/robot_hole.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {
namespace {

namespace g = match_geometry;

/// Where the square around each hole begins (the bands of plain surface end there).
constexpr float kHoleSquareInner = g::holeCentre - g::holeRadius;
/// A ring of boxes around each hole: their inner faces touch the hole's circle, so the opening
/// is a polygon of this many sides whose corners stand 2% of the radius outside the circle.
constexpr int kHoleSides = 16;
/// How far each ring box reaches out from the circle (past the corners of the square the circle
/// fits in) and how wide it is along its face (enough to meet its neighbours out there).
constexpr float kRingReach = 0.05f;
constexpr float kRingWidth = 0.06f;
/// The catch floor stops whatever fell through a hole.
constexpr float kFloorGap = 0.6f;
constexpr float kFloorThickness = 1.0f;
/// The hole's boxes reach down into the catch floor: with the floor they close a cup, so what
/// drops in stays under its hole however it bounces or rolls.
constexpr float kRimDepth = kFloorGap + 0.05f;
constexpr float kSurfaceFriction = 0.1f;
/// Thickness of the boxes under the plain bands of the surface.
constexpr float kSlabDepth = 0.1f;
constexpr float kCushionBounciness = 0.8f;
/// Side of the hole volume's square (see kHoleVolumeTopBelowMarble).
constexpr float kHoleVolumeSide = 0.012f;
/// Depth of the hole volume's top below a marble's centre: a marble reaches it 0.031 from the
/// hole's centre (its edge then clears the 0.09 hole), the striker 0.023.
constexpr float kHoleVolumeTopBelowMarble = 0.049f;

GameObject& staticBox(const std::string& name, GameObject& parent, Vec3 center, Vec3 size,
                      bool trigger) {
    GameObject& o = GameObject::create(name, &parent);
    o.transform().setLocalPosition(center);
    o.addComponent<BoxCollider>(size).setIsTrigger(trigger);
    return o;
}

void buildCushions(GameObject& board, BoardParts& parts) {
    const float thick = 0.2f, depth = 0.4f, z = g::surfaceDepth - depth / 2 + 0.01f;
    const float reach = 2 * (g::frameHalf + 0.1f);
    const float mid = g::boardHalf + thick / 2;
    struct Side {
        const char* name;
        Vec3 center, size;
    };
    const Side sides[] = {
        {"CushionLeft", {-mid, 0, z}, {thick, reach, depth}},
        {"CushionRight", {mid, 0, z}, {thick, reach, depth}},
        {"CushionBottom", {0, -mid, z}, {reach, thick, depth}},
        {"CushionTop", {0, mid, z}, {reach, thick, depth}},
    };
    for (const Side& s : sides) {
        GameObject& c = staticBox(s.name, board, s.center, s.size, false);
        c.setTag(std::string(tags::cushion));
        c.getComponent<Collider>()->material().bounciness = kCushionBounciness;
        parts.cushions.push_back(&c);
    }
}

void buildHole(GameObject& board, int index, Vec2 at, const std::shared_ptr<GameObject>& flying1,
               const std::shared_ptr<GameObject>& flying2, BoardParts& parts) {
    GameObject& hole = GameObject::create("Hole" + std::to_string(index), &board);
    hole.transform().setLocalPosition({at.x, at.y, 0});

    // The ring around the hole is at once the surface at its edge and its wall: a ball tests
    // against a box in closed form, far cheaper than against a mesh of triangles. Two strips
    // toward the frame make the rest of the square around the hole.
    GameObject& rim = GameObject::create("Rim", &hole);
    rim.setTag(std::string(tags::holeRim));
    const float top = g::surfaceDepth, bottom = g::surfaceDepth + kRimDepth;
    for (int k = 0; k < kHoleSides; ++k) {
        const float angle = 2 * math::pi * float(k) / kHoleSides;
        const float mid = g::holeRadius + kRingReach / 2;
        GameObject& side = staticBox(
            "RimSide", rim, {std::cos(angle) * mid, std::sin(angle) * mid, (top + bottom) / 2},
            {kRingReach, kRingWidth, bottom - top}, false);
        side.transform().setLocalRotation(Quat::angleAxis(angle * math::rad2deg, {0, 0, 1}));
        side.setTag(std::string(tags::holeRim));
        side.getComponent<Collider>()->material().friction = kSurfaceFriction;
    }
    const float r = g::holeRadius, out = g::frameHalf - g::holeCentre;
    const float sx = at.x > 0 ? 1.f : -1.f, sy = at.y > 0 ? 1.f : -1.f;
    const float slabZ = g::surfaceDepth + kSlabDepth / 2;
    const Vec3 strips[2][2] = {
        {{sx * (r + out) / 2, sy * (out - r) / 2, slabZ}, {out - r, out + r, kSlabDepth}},
        {{0, sy * (r + out) / 2, slabZ}, {2 * r, out - r, kSlabDepth}}};
    for (const auto& strip : strips)
        staticBox("Surface", hole, strip[0], strip[1], false)
            .getComponent<Collider>()
            ->material()
            .friction = kSurfaceFriction;
    parts.rims.push_back(&rim);

    // The volume's top sits just above the surface, where only the lowest cap of a sliding body
    // reaches it: a body is caught only once its centre is within a few millimetres of the hole's
    // centre, so a marble, held to move along depth only, drops through instead of resting on
    // the lip (reach: half the side plus sqrt(r^2 - d^2), d the depth from its centre to the top).
    const float volumeTop = g::marbleDepth + kHoleVolumeTopBelowMarble,
                volumeBottom = g::surfaceDepth + 0.05f;
    GameObject& volume =
        staticBox("HoleVolume", hole, {0, 0, (volumeTop + volumeBottom) / 2},
                  {kHoleVolumeSide, kHoleVolumeSide, volumeBottom - volumeTop}, true);
    volume.setTag(std::string(tags::holeVolume));
    volume.addComponent<robothole>();
    parts.holeVolumes.push_back(&volume);

    const float pocketTop = g::surfaceDepth + 0.06f, pocketBottom = g::surfaceDepth + 0.5f;
    GameObject& pocket = staticBox(
        "Pocket", hole, {0, 0, (pocketTop + pocketBottom) / 2},
        {2 * g::holeRadius + 0.02f, 2 * g::holeRadius + 0.02f, pocketBottom - pocketTop}, true);
    auto& cover = pocket.addComponent<MarbleCover>();
    cover.t1 = flying1;
    cover.t2 = flying2;
    parts.pockets.push_back(&pocket);

    // As wide as the hole volume's catch: a probe through it plans a marble that drops.
    GameObject& marker =
        staticBox("Marker", hole, {0, 0, g::holderDepth}, {0.06f, 0.06f, 0.12f}, true);
    marker.setTag(std::string(tags::holeMarker));
    parts.holeMarkers.push_back(&marker);
}

}  // namespace

std::vector<SurfaceBand> boardSurfaceBands() {
    const float outer = g::frameHalf, inner = kHoleSquareInner;
    return {{{-outer, -inner}, {outer, inner}},
            {{-inner, inner}, {inner, outer}},
            {{-inner, -outer}, {inner, -inner}}};
}

BoardParts buildBoard(std::shared_ptr<GameObject> flying1, std::shared_ptr<GameObject> flying2) {
    BoardParts parts;
    GameObject& board = GameObject::create("Board");
    parts.board = &board;
    // The plain bands of the surface; each hole's boxes make the square around it.
    for (const SurfaceBand& band : boardSurfaceBands()) {
        const Vec2 mid = (band.lo + band.hi) * 0.5f, side = band.hi - band.lo;
        GameObject& slab =
            staticBox("Surface", board, {mid.x, mid.y, g::surfaceDepth + kSlabDepth / 2},
                      {side.x, side.y, kSlabDepth}, false);
        slab.getComponent<Collider>()->material().friction = kSurfaceFriction;
    }

    GameObject& picture = GameObject::create("Picture", &board);
    picture.transform().setLocalPosition({0, 0, g::surfaceDepth});
    auto& sprite = picture.addComponent<SpriteRenderer>();
    sprite.sprite = Resources::load<Sprite>("Pictures/Board");
    sprite.size = {2 * g::frameHalf, 2 * g::frameHalf};
    sprite.sortingOrder = -10;

    buildCushions(board, parts);
    for (int k = 0; k < 4; ++k) buildHole(board, k, g::holeCentres[k], flying1, flying2, parts);

    const float floorZ = g::surfaceDepth + kFloorGap + kFloorThickness / 2;
    staticBox("CatchFloor", board, {0, 0, floorZ},
              {2 * g::frameHalf + 0.4f, 2 * g::frameHalf + 0.4f, kFloorThickness}, false);
    return parts;
}

}  // namespace ts
