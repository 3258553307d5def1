/*
 * Builds an object's world pose or scale by collecting the transforms from it up to its root in a
 * fixed array, then composing local values from the root down.
 */
#include "engine/physics/world_pose.h"

namespace ts {

WorldPose worldPoseOf(const Transform& t) {
    constexpr int kDeepest = 32;
    const Transform* chain[kDeepest];
    int depth = 0;
    for (const GameObject* o = &t.gameObject(); o; o = o->parent()) {
        // A chain of more than 32 links does not fit the array, so Transform's own accessors
        // answer instead.
        if (depth == kDeepest) return {t.position(), t.rotation(), t.lossyScale()};
        chain[depth++] = &o->transform();
    }
    const Transform& root = *chain[depth - 1];
    WorldPose pose{root.localPosition(), root.localRotation(), root.localScale()};
    for (int i = depth - 2; i >= 0; --i) {
        const Transform& child = *chain[i];
        // The right side is built whole before the assignment, so position, rotation and scale all
        // read the parent's pose.
        pose = {pose.transformPoint(child.localPosition()), pose.rotation * child.localRotation(),
                Vec3::scale(pose.scale, child.localScale())};
    }
    return pose;
}

Vec3 lossyScaleOf(const Transform& t) {
    constexpr int kDeepest = 32;
    const Transform* chain[kDeepest];
    int depth = 0;
    for (const GameObject* o = &t.gameObject(); o; o = o->parent()) {
        if (depth == kDeepest) return t.lossyScale();
        chain[depth++] = &o->transform();
    }
    Vec3 scale = chain[depth - 1]->localScale();
    for (int i = depth - 2; i >= 0; --i) scale = Vec3::scale(scale, chain[i]->localScale());
    return scale;
}

}  // namespace ts
