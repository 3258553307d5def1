#pragma once
// World poses of transforms, for the physics world's per-step sync: the same arithmetic as
// Transform::position(), rotation() and lossyScale(), bit for bit, in one pass down from the
// root instead of one walk up the tree per level and per quantity. And a snapshot of the local
// poses up an object's chain: a world pose depends on those alone, so while they match it
// needs no recomputing.

#include <vector>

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
/// Transform::lossyScale(), in one pass.
Vec3 lossyScaleOf(const Transform& t);

class LocalChain {
  public:
    /// True when `t` and its ancestors still have the local poses last taken.
    bool matches(const Transform& t) const;
    void take(const Transform& t);
    /// Forgets the snapshot: the next match fails.
    void clear() { links_.clear(); }

  private:
    struct Link {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool operator==(const Link&) const = default;
    };
    static Link linkOf(const Transform& t) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    std::vector<Link> links_;
};

}  // namespace ts
