/*
 * Chains fnv1a over the clock and the bodies, each result seeding the next call, so the order of
 * the values counts as much as the values do.
 */
#include "engine/replay/world_hash.h"

#include "engine/replay/replay_file.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace ts {

namespace {

std::uint64_t mixBodies(std::uint64_t h) {
    auto mix = [&h](const auto& value) { h = fnv1a(&value, sizeof value, h); };
    for (Rigidbody* body : Physics::allBodies()) {
        const Transform& t = body->gameObject().transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        Vec3 v = body->velocity(), w = body->angularVelocity();
        // Each float goes in by its bytes, so even 0.0 and -0.0 give different hashes.
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}) mix(f);
    }
    return h;
}

}  // namespace

std::uint64_t worldStateHash() {
    std::uint64_t h = fnv1a(nullptr, 0);
    auto mix = [&h](const auto& value) { h = fnv1a(&value, sizeof value, h); };
    mix(Time::time());
    mix(Time::frameCount());
    return mixBodies(h);
}

std::uint64_t bodiesStateHash() {
    return mixBodies(fnv1a(nullptr, 0));
}

}  // namespace ts
