#include "app/online_board.h"

#include <array>
#include <cstring>

#include "engine/physics/physics_system.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace ts {
namespace {

constexpr std::size_t kFloatsPerBody = 13;
using BodyFloats = std::array<float, kFloatsPerBody>;

BodyFloats floatsOf(const Rigidbody& body) {
    // The pose in the parent's frame: a world pose set on a child and read back loses bits.
    const Transform& t = body.gameObject().transform();
    Vec3 p = t.localPosition(), v = body.velocity(), w = body.angularVelocity();
    Quat q = t.localRotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z};
}

}  // namespace

std::vector<std::uint8_t> encodeBoard() {
    std::vector<std::uint8_t> data;
    for (Rigidbody* body : Physics::allBodies()) {
        const BodyFloats f = floatsOf(*body);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(f.data());
        data.insert(data.end(), bytes, bytes + sizeof f);
    }
    return data;
}

bool applyBoard(const std::vector<std::uint8_t>& data) {
    const std::vector<Rigidbody*> bodies = Physics::allBodies();
    if (data.size() != bodies.size() * sizeof(BodyFloats)) return false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyFloats f;
        std::memcpy(f.data(), data.data() + i * sizeof f, sizeof f);
        Transform& t = bodies[i]->gameObject().transform();
        t.setLocalPosition({f[0], f[1], f[2]});
        t.setLocalRotation(Quat{f[3], f[4], f[5], f[6]});
        bodies[i]->setVelocity({f[7], f[8], f[9]});
        bodies[i]->setAngularVelocity({f[10], f[11], f[12]});
    }
    rebuildBoard();
    return true;
}

void rebuildBoard() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->rebuildWorld();
}

}  // namespace ts
