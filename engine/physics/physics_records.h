#pragma once
// What the physics world keeps for each registered body and collider. A record exists exactly
// while its component is registered (live and, for colliders, enabled); the component points
// at it and the system owns it.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/world_pose.h"
#include "platform/physics.h"

namespace ts {

struct BodyRecord;

/// Owned mesh data for a triangle-mesh shape (Bullet only points into it).
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;  ///< which triangle edges are inside the surface
};

/// A built Bullet shape with whatever it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
    /// Radius of the largest ball that fits the shape (for continuous collision detection).
    float innerRadius = 0;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    /// Registration serial: orders pairs and events the same way in every run.
    std::uint32_t serial = 0;
    BodyRecord* body = nullptr;  ///< nullptr while static
    int childIndex = -1;         ///< index in the body's compound shape, -1 when none
    BuiltShape built;
    Vec3 builtScale;                            ///< lossy scale the shape was built for
    std::unique_ptr<btCollisionObject> object;  ///< static colliders only
    Vec3 writtenPosition;                       ///< static: the pose last given to Bullet
    Quat writtenRotation;
    LocalChain writtenChain;  ///< when the scale (static: and the pose) was last seen
    bool shapeDirty = true;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  ///< when the body has several or offset colliders
    std::unique_ptr<btEmptyShape> empty;        ///< when it has none
    std::vector<ColliderRecord*> colliders;     ///< attached, in registration order
    std::vector<ColliderRecord*> children;      ///< those in the shape, by compound child index
    float innerRadius = 0;                      ///< smallest inner radius of the children
    Vec3 writtenPosition;  ///< the transform's world pose after the last write-back
    Quat writtenRotation;
    LocalChain writtenChain;            ///< when that pose was taken
    btVector3 velocityBefore{0, 0, 0};  ///< linear velocity before the current step
    btTransform poseBefore = btTransform::getIdentity();  ///< pose before the current step
    bool activeBefore = true;
    bool inPlace = false;  ///< during a sync: writtenChain still matches
    bool shapeDirty = true;
    bool inWorld = false;
};

/// Bullet <-> our math.
inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quat fromBt(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

}  // namespace ts
