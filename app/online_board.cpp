#include "app/online_board.h"

#include <array>
#include <cstring>

#include "platform/object.h"
#include "platform/physics.h"

namespace ts {
namespace {

constexpr std::size_t kFloatsPerBody = 13;
using BodyFloats = std::array<float, kFloatsPerBody>;

BodyFloats floatsOf(const Rigidbody& body) {
    const Transform& t = body.gameObject().transform();
    Vec3 p = t.position(), v = body.velocity(), w = body.angularVelocity();
    Quat q = t.rotation();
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
        t.setPosition({f[0], f[1], f[2]});
        t.setRotation(Quat{f[3], f[4], f[5], f[6]});
        bodies[i]->setVelocity({f[7], f[8], f[9]});
        bodies[i]->setAngularVelocity({f[10], f[11], f[12]});
    }
    return true;
}

}  // namespace ts
