#include "assets/scenes/board_builder.h"

#include <algorithm>
#include <cmath>

#include "assets/scenes/match_geometry.h"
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
constexpr int kHoleSegments = 48;
/// The catch floor stops whatever fell through a hole.
constexpr float kFloorGap = 0.6f;
constexpr float kFloorThickness = 1.0f;
/// The hole's wall reaches down into the catch floor: with the floor it closes a cup, so what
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

void addQuad(SurfaceMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const int base = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Where a ray from `c` at angle `a` leaves the rectangle [lo, hi].
Vec2 rectExit(Vec2 c, float a, Vec2 lo, Vec2 hi) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (hi.x - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (lo.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (hi.y - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (lo.y - c.y) / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// The rectangle [lo, hi] less a round hole at `c`, as a ring of quads between circle and edge.
void addHoledRect(SurfaceMesh& m, Vec2 c, Vec2 lo, Vec2 hi, float z) {
    std::vector<float> angles;
    for (int k = 0; k < kHoleSegments; ++k)
        angles.push_back(2 * math::pi * float(k) / kHoleSegments);
    for (Vec2 corner : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
        float a = std::atan2(corner.y - c.y, corner.x - c.x);
        angles.push_back(a < 0 ? a + 2 * math::pi : a);
    }
    std::sort(angles.begin(), angles.end());
    for (std::size_t k = 0; k < angles.size(); ++k) {
        const float a0 = angles[k], a1 = angles[(k + 1) % angles.size()];
        const Vec2 e0 = rectExit(c, a0, lo, hi), e1 = rectExit(c, a1, lo, hi);
        const Vec3 c0{c.x + g::holeRadius * std::cos(a0), c.y + g::holeRadius * std::sin(a0), z};
        const Vec3 c1{c.x + g::holeRadius * std::cos(a1), c.y + g::holeRadius * std::sin(a1), z};
        addQuad(m, c0, {e0.x, e0.y, z}, {e1.x, e1.y, z}, c1);
    }
}

// The square of surface around the hole at `c`, out to the frame.
SurfaceBand holeSquareOf(Vec2 c) {
    const float outer = g::frameHalf, inner = kHoleSquareInner;
    return {{c.x > 0 ? inner : -outer, c.y > 0 ? inner : -outer},
            {c.x > 0 ? outer : -inner, c.y > 0 ? outer : -inner}};
}

// The hole's wall: a tube of quads from the surface into the board, in the hole's own space.
std::pair<std::vector<Vec3>, std::vector<int>> rimTube() {
    SurfaceMesh m;
    const float top = g::surfaceDepth, bottom = g::surfaceDepth + kRimDepth;
    for (int k = 0; k < kHoleSegments; ++k) {
        const float a0 = 2 * math::pi * float(k) / kHoleSegments,
                    a1 = 2 * math::pi * float(k + 1) / kHoleSegments;
        const float x0 = g::holeRadius * std::cos(a0), y0 = g::holeRadius * std::sin(a0);
        const float x1 = g::holeRadius * std::cos(a1), y1 = g::holeRadius * std::sin(a1);
        addQuad(m, {x0, y0, top}, {x1, y1, top}, {x1, y1, bottom}, {x0, y0, bottom});
    }
    return {m.vertices, m.triangles};
}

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
        c.setTag("b");
        c.getComponent<Collider>()->material().bounciness = kCushionBounciness;
        parts.cushions.push_back(&c);
    }
}

void buildHole(GameObject& board, int index, Vec2 at, const std::shared_ptr<GameObject>& flying1,
               const std::shared_ptr<GameObject>& flying2, BoardParts& parts) {
    GameObject& hole = GameObject::create("Hole" + std::to_string(index), &board);
    hole.transform().setLocalPosition({at.x, at.y, 0});

    GameObject& rim = GameObject::create("Rim", &hole);
    rim.setTag("holes");
    auto [vertices, triangles] = rimTube();
    rim.addComponent<MeshCollider>(std::move(vertices), std::move(triangles));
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
    volume.setTag("StrikerHole");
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
    marker.setTag("robotHole");
    parts.holeMarkers.push_back(&marker);
}

}  // namespace

SurfaceMesh holeSquareMesh(Vec2 holeCentre, float depth) {
    SurfaceMesh m;
    const SurfaceBand square = holeSquareOf(holeCentre);
    addHoledRect(m, holeCentre, square.lo, square.hi, depth);
    return m;
}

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
    // One mesh per hole, so that only a body near a hole is tested against triangles.
    for (Vec2 c : g::holeCentres) {
        SurfaceMesh square = holeSquareMesh(c, g::surfaceDepth);
        GameObject& o = GameObject::create("HoleSquare", &board);
        o.addComponent<MeshCollider>(std::move(square.vertices), std::move(square.triangles))
            .material()
            .friction = kSurfaceFriction;
    }
    // The plain bands are boxes, whose test against a ball is far cheaper than a mesh's.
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
