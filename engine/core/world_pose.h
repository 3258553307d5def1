#pragma once
// A transform's world pose in one pass down from the root, with the arithmetic of the recursive
// definitions (a point through each parent in turn), so Transform's position(), rotation(),
// lossyScale() and transformPoint() and the physics sync agree to the bit.

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;

    /// A point in this pose's space in world space (Transform::transformPoint).
    Vec3 transformPoint(Vec3 local) const {
        return position + rotation * Vec3::scale(scale, local);
    }
};

WorldPose worldPoseOf(const Transform& t);

}  // namespace ts
