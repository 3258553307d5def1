/*
 * Turns a sphere, box or mesh collider into a Bullet shape whose dimensions already include the
 * scale. buildShape picks the builder by the collider's dynamic type, and the result owns the
 * shape together with the mesh buffers the shape points into. smoothMeshContact acts later, at
 * contact time, and relies on the edge information generated while the mesh was built.
 */
#include "engine/physics/shape_builder.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace ts {
namespace {

constexpr float kBoxMargin = 0.002f;
constexpr float kMeshMargin = 0.001f;

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

BuiltShape sphere(const SphereCollider& c, Vec3 scale) {
    Vec3 s = absolute(scale);
    // A Bullet sphere has one radius, so the largest axis decides: radius 0.5 at scale (1, -3, 2)
    // gives 1.5. The floor keeps a zero scale from producing a degenerate shape.
    float r = std::max(c.radius() * std::max({s.x, s.y, s.z}), 1e-4f);
    return {std::make_unique<btSphereShape>(r), nullptr, r};
}

BuiltShape box(const BoxCollider& c, Vec3 scale) {
    Vec3 half = Vec3::scale(absolute(c.size()), absolute(scale)) * 0.5f;
    half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
    float smallest = std::min({half.x, half.y, half.z});
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet takes the margin out of the box's extents, so it must stay below the smallest one: a
    // half extent of 0.001 gets 0.0005, one of 0.5 gets the full 0.002.
    shape->setMargin(std::min(kBoxMargin, smallest * 0.5f));
    return {std::move(shape), nullptr, smallest};
}

BuiltShape mesh(const MeshCollider& c, Vec3 scale) {
    const auto& vertices = c.vertices();
    const auto& triangles = c.triangles();
    // Bullet reads the buffers unchecked, so an index outside the vertices or an incomplete last
    // triangle has to be refused here.
    bool valid = !triangles.empty() && triangles.size() % 3 == 0 &&
                 std::all_of(triangles.begin(), triangles.end(),
                             [&](int i) { return i >= 0 && std::size_t(i) < vertices.size(); });
    if (!valid) {
        if (!triangles.empty() || !vertices.empty())
            Log::warning("mesh collider with a broken triangle list ignored: " +
                         c.gameObject().path());
        return {};
    }
    // The index array keeps pointers into these vectors instead of copying them, so both must be
    // filled before it is made and must not be resized afterwards.
    auto data = std::make_unique<MeshData>();
    data->vertices.reserve(vertices.size() * 3);
    for (Vec3 v : vertices) {
        // The scale keeps its sign here, unlike for spheres and boxes, so a negative axis mirrors
        // the mesh.
        Vec3 p = Vec3::scale(v, scale);
        data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
    }
    data->indices = triangles;
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        int(triangles.size() / 3), data->indices.data(), int(3 * sizeof(int)), int(vertices.size()),
        data->vertices.data(), int(3 * sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
    shape->setMargin(kMeshMargin);
    // Without this, a ball sliding over the shared edge of two flat triangles is knocked sideways.
    data->edges = std::make_unique<btTriangleInfoMap>();
    // The shape keeps a pointer to the edge map, which is why the map lives in MeshData beside the
    // buffers.
    btGenerateInternalEdgeInfo(shape.get(), data->edges.get());
    return {std::move(shape), std::move(data), 0};
}

}  // namespace

BuiltShape buildShape(const Collider& collider, Vec3 scale) {
    if (auto* s = dynamic_cast<const SphereCollider*>(&collider)) return sphere(*s, scale);
    if (auto* b = dynamic_cast<const BoxCollider*>(&collider)) return box(*b, scale);
    if (auto* m = dynamic_cast<const MeshCollider*>(&collider)) return mesh(*m, scale);
    return {};
}

bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                       int index0, const btCollisionObjectWrapper* w1, int part1, int index1) {
    // Either side may be the triangle, and a surface may be met from either face.
    constexpr int kBothFaces = BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED;
    // While a mesh collides, the wrapper holds the single triangle being tested. Bullet expects
    // the triangle's side first, hence the swapped arguments.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1, kBothFaces);
    else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0, kBothFaces);
    return true;
}

}  // namespace ts
