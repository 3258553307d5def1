/*
 * Runs a Box2D world for the live Rigidbody2D components, which register in one list shared by the
 * whole process. Each fixed step first matches the system's entries to that list, then pushes
 * component state into the Box2D bodies, steps them, and pulls positions and velocities back. Only
 * x and y are simulated.
 */
#include "engine/physics2d/physics2d_system.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace ts {
namespace {

// Box2D's usual iteration counts; nothing collides here, so they hardly matter.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

std::vector<Ref<Rigidbody2D>>& liveBodies() {
    // Never destroyed: cached templates unregister their bodies at process exit.
    static auto* bodies = new std::vector<Ref<Rigidbody2D>>();
    return *bodies;
}

Vec2 planar(Vec3 p) {
    return {p.x, p.y};
}

}  // namespace

Physics2DSystem::Physics2DSystem() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {}

Physics2DSystem::~Physics2DSystem() = default;  // the world frees its bodies

void Physics2DSystem::setGravity(Vec2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void Physics2DSystem::bodyLive(Rigidbody2D& body, bool live) {
    auto& bodies = liveBodies();
    // Removing the body before adding it keeps it listed at most once, however often it is
    // reported live.
    std::erase_if(bodies, [&](const Ref<Rigidbody2D>& r) { return !r || r.get() == &body; });
    if (live) bodies.emplace_back(&body);
}

void Physics2DSystem::fixedStep(float dt) {
    syncMembers();
    // A world with no body has nothing to step (and Box2D would still read its clock).
    if (bodies_.empty()) return;
    for (Entry& e : bodies_) pushState(e, *e.component);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Entry& e : bodies_) pullState(e, *e.component);
}

Physics2DSystem::Entry* Physics2DSystem::entryFor(const Rigidbody2D& rb) {
    for (Entry& e : bodies_)
        if (e.component.get() == &rb) return &e;
    return nullptr;
}

void Physics2DSystem::syncMembers() {
    auto& live = liveBodies();
    // Null references go first, because the loop that creates bodies dereferences each one left.
    std::erase_if(live, [](const Ref<Rigidbody2D>& r) { return !r; });
    std::erase_if(bodies_, [&](Entry& e) {
        bool member =
            e.component && std::any_of(live.begin(), live.end(),
                                       [&](const Ref<Rigidbody2D>& r) { return r == e.component; });
        if (!member) world_->DestroyBody(e.body);
        return !member;
    });
    for (const Ref<Rigidbody2D>& r : live) {
        if (entryFor(*r)) continue;
        Vec2 at = planar(r->transform().position());
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x, at.y);
        def.fixedRotation = true;
        def.linearVelocity.Set(r->velocity_.x, r->velocity_.y);
        // Recording the starting point as written keeps the first push from taking it for a
        // teleport.
        bodies_.push_back({r, world_->CreateBody(&def), at});
    }
}

void Physics2DSystem::pushState(Entry& e, Rigidbody2D& rb) {
    b2Body& body = *e.body;
    body.SetEnabled(rb.enabled());
    if (!rb.enabled()) {
        // Forces added while disabled are dropped, so they cannot pile up and act at once on
        // enabling.
        rb.force_ = {};
        return;
    }
    Vec2 at = planar(rb.transform().position());
    // If the last step wrote (2, 3) and the object is now at (5, 3), something else moved it and
    // the Box2D body follows.
    if (!(at == e.written)) body.SetTransform(b2Vec2(at.x, at.y), 0);
    if (rb.velocitySet_) {
        body.SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.y));
        rb.velocitySet_ = false;
    }
    // The bodies have no fixtures to derive a mass from, so it is set here.
    b2MassData mass{rb.mass_, b2Vec2(0, 0), 0};
    body.SetMassData(&mass);
    body.SetLinearDamping(rb.drag_);
    body.SetGravityScale(rb.gravityScale_);
    body.ApplyForceToCenter(b2Vec2(rb.force_.x, rb.force_.y), true);
    rb.force_ = {};
}

void Physics2DSystem::pullState(Entry& e, Rigidbody2D& rb) {
    if (!rb.enabled()) return;
    b2Vec2 p = e.body->GetPosition();
    b2Vec2 v = e.body->GetLinearVelocity();
    Vec3 position = rb.transform().position();
    rb.transform().setPosition({p.x, p.y, position.z});
    // Read back through the transform, as rounding there could otherwise look like a teleport next
    // step.
    e.written = planar(rb.transform().position());
    rb.velocity_ = {v.x, v.y};
}

}  // namespace ts
