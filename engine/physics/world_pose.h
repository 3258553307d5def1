#pragma once
// When the local poses up an object's chain were last seen: a world pose (engine/core/world_pose.h)
// depends on those alone, so while none of them has been edited since, it needs no recomputing.

#include <cstdint>

#include "engine/core/world_pose.h"
#include "platform/math.h"
#include "platform/object.h"

namespace ts {

class LocalChain {
  public:
    /// True when neither `t` nor any of its ancestors has changed its local pose or its parent
    /// since the last take(t): every edit stamps its transform with a count that only grows.
    /// The stamps are read through pointers kept by take, from `t` upward, so the loads do not
    /// wait on each other; a link past the first changed one is never read, and every link up
    /// to it is still alive (an object outlives none of its children unless it was moved).
    bool matches(const Transform&) const {
        for (int i = 0; i < depth_; ++i)
            if (*stamps_[i] > takenAt_) return false;
        return depth_ > 0;
    }
    /// `watch`: the links are marked watched, so Transform::watchedEditCount() counts their edits.
    void take(const Transform& t, bool watch = false) {
        takenAt_ = Transform::editCount();
        int depth = 0;
        for (const GameObject* o = &t.gameObject(); o; o = o->parent(), ++depth) {
            if (watch) o->transform().markWatched();
            if (depth < kDeepest) stamps_[depth] = &o->transform().editStamp();
        }
        depth_ = depth <= kDeepest ? depth : 0;  // too deep to keep: never matches
    }
    /// Forgets the snapshot: the next match fails.
    void clear() { depth_ = 0; }

  private:
    static constexpr int kDeepest = 8;
    const std::uint64_t* stamps_[kDeepest];
    std::uint64_t takenAt_ = 0;
    int depth_ = 0;
};

}  // namespace ts
