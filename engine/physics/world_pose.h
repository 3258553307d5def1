#pragma once
// World poses of transforms, for the physics world's per-step sync: the same arithmetic as
// Transform::position(), rotation() and lossyScale(), bit for bit, in one pass down from the
// root instead of one walk up the tree per level and per quantity. And a note of when the local
// poses up an object's chain were last seen: a world pose depends on those alone, so while none
// of them has been edited since, it needs no recomputing.

#include <cstdint>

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
    /// True when neither `t` nor any of its ancestors has changed its local pose or its parent
    /// since the last take: every edit stamps its transform with a count that only grows.
    bool matches(const Transform& t) const {
        if (!taken_) return false;
        for (const GameObject* o = &t.gameObject(); o; o = o->parent())
            if (o->transform().editStamp() > takenAt_) return false;
        return true;
    }
    void take() {
        takenAt_ = Transform::editCount();
        taken_ = true;
    }
    /// Forgets the snapshot: the next match fails.
    void clear() { taken_ = false; }

  private:
    std::uint64_t takenAt_ = 0;
    bool taken_ = false;
};

}  // namespace ts
