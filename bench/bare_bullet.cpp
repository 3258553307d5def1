/*
 * Rebuilds a Bullet world, object by object, as a second world that can be stepped and rewound.
 * The constructor copies the world settings first, then sends moving bodies through copyBody and
 * the rest through copyStatic, which may swap a triangle mesh for boxes, and lastly records the
 * bodies' states for restore(). Shapes not made here are borrowed from the source world, so they
 * must outlive the copy. objects_ owns the collision objects, while bodies_ holds plain pointers
 * to the moving ones among them.
 */
#include "bench/bare_bullet.h"

#include <algorithm>

#include "engine/physics/swept_dynamics_world.h"

namespace ts::bench {
namespace {

/// Thickness of the slabs that stand in for a flat mesh (as the board's own slabs).
constexpr btScalar kSlabDepth = 0.1f;
/// Thickness of the walls that stand in for a hole's wall.
constexpr btScalar kWallThickness = 0.01f;
/// A mesh thinner than this along depth is a flat piece of surface.
constexpr btScalar kFlatBelow = 0.01f;
// Bullet's default margin of 0.04 is larger than a wall's half thickness of 0.005; this one fits
// inside it.
constexpr btScalar kBoxMargin = 0.002f;

struct Rect {
    btScalar x0, y0, x1, y1;
    // Strict on all four sides: a point on an edge is outside.
    bool holds(btScalar x, btScalar y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// `area` less the `cuts`, as rectangles: the cells of the grid that all their edges draw, each
// row's neighbouring cells joined.
std::vector<Rect> areaLessCuts(Rect area, const std::vector<Rect>& cuts) {
    // For an area of 0..10 both ways with one cut at 4..6 both ways, each list ends up as 0, 4, 6,
    // 10.
    std::vector<btScalar> xs{area.x0, area.x1}, ys{area.y0, area.y1};
    for (const Rect& c : cuts) {
        // Clamping keeps a cut that hangs over the area's edge from adding cells outside the area.
        xs.insert(xs.end(),
                  {std::clamp(c.x0, area.x0, area.x1), std::clamp(c.x1, area.x0, area.x1)});
        ys.insert(ys.end(),
                  {std::clamp(c.y0, area.y0, area.y1), std::clamp(c.y1, area.y0, area.y1)});
    }
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        // unique drops only neighbouring duplicates, hence the sort first. A repeated edge would
        // make cells of zero width.
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    std::vector<Rect> out;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        // True while the last rectangle in `out` ends at this cell's left edge. Reset for each
        // row, as cells are joined along x only: the example gives two full-width rows and two
        // pieces beside the cut.
        bool open = false;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Every cut edge inside the area is a grid line, so a cell lies wholly in or out of a
            // cut and its centre decides for all of it.
            const btScalar cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
            const bool cut = std::any_of(cuts.begin(), cuts.end(),
                                         [&](const Rect& c) { return c.holds(cx, cy); });
            if (cut) {
                open = false;
            } else if (open) {
                out.back().x1 = xs[i + 1];
            } else {
                out.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
                open = true;
            }
        }
    }
    return out;
}

// The caller takes ownership of the returned shape.
btBoxShape* boxShape(btVector3 half) {
    auto* box = new btBoxShape(half);
    box->setMargin(kBoxMargin);
    return box;
}

btTransform placedAt(btVector3 at) {
    return btTransform(btQuaternion::getIdentity(), at);
}

}  // namespace

BareCopy::BareCopy(const btDiscreteDynamicsWorld& from, Statics statics, std::vector<Hole> holes)
    : statics_(statics), holes_(std::move(holes)) {
    // Balls against boxes by the closed-form test, as the engine registers it.
    boxSphere_.m_swapped = true;
    // The dispatcher looks algorithms up by the ordered pair of shape types, so both orders are
    // registered, the second with its swapped flag set.
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                            &sphereBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &boxSphere_);
    world_ = std::make_unique<SweptDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
    world_->setGravity(from.getGravity());
    world_->getSolverInfo() = from.getSolverInfo();
    world_->getDispatchInfo().m_allowedCcdPenetration =
        from.getDispatchInfo().m_allowedCcdPenetration;
    world_->setForceUpdateAllAabbs(from.getForceUpdateAllAabbs());
    // The combined-material and contact-added callbacks are Bullet's globals, which the
    // engine's world has set already.
    const btCollisionObjectArray& objects = from.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        // Static rigid bodies become plain collision objects. A kinematic body is not static by
        // this test, so it goes through copyBody.
        if (const btRigidBody* rb = btRigidBody::upcast(objects[i]); rb && !rb->isStaticObject()) {
            copyBody(*rb);
        } else {
            copyStatic(*objects[i]);
        }
    }
    // Taken in the order of bodies_, so that restore() can pair the two lists by index.
    for (btRigidBody* b : bodies_)
        states_.push_back({b->getWorldTransform(), b->getLinearVelocity(), b->getAngularVelocity(),
                           b->getActivationState()});
}

// The objects must leave the world before they are freed: members are destroyed in reverse order,
// so objects_ goes before world_, whose own destructor still visits whatever it holds.
BareCopy::~BareCopy() {
    for (auto& o : objects_) world_->removeCollisionObject(o.get());
}

void BareCopy::restore() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        btRigidBody& b = *bodies_[i];
        const State& s = states_[i];
        b.setWorldTransform(s.pose);
        // Bullet may stretch a body's bounds to take in its interpolation pose, so a stale one
        // would spoil the bounds refreshed below.
        b.setInterpolationWorldTransform(s.pose);
        b.setLinearVelocity(s.velocity);
        b.setAngularVelocity(s.spin);
        b.clearForces();
        // Forced, because the plain setter refuses to leave the states that disable deactivation
        // or simulation.
        b.forceActivationState(s.activation);
        b.setDeactivationTime(0);
        // The body was moved by hand, so its broadphase bounds still describe the old place.
        world_->updateSingleAabb(&b);
    }
}

int BareCopy::awake() const {
    int n = 0;
    // bodies_ can hold kinematic bodies too, which are not counted.
    for (btRigidBody* b : bodies_) n += b->isActive() && !b->isStaticOrKinematicObject();
    return n;
}

void BareCopy::copyBody(const btRigidBody& rb) {
    // Bullet keeps the inverse: 0.25 gives mass 4, and 0 stays 0 instead of being divided by.
    const btScalar inverse = rb.getInvMass();
    btRigidBody::btRigidBodyConstructionInfo info(
        inverse > 0 ? 1 / inverse : 0, nullptr,
        const_cast<btCollisionShape*>(rb.getCollisionShape()), rb.getLocalInertia());
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(rb.getWorldTransform());
    body->setInterpolationWorldTransform(rb.getWorldTransform());
    body->setDamping(rb.getLinearDamping(), rb.getAngularDamping());
    body->setLinearFactor(rb.getLinearFactor());
    body->setAngularFactor(rb.getAngularFactor());
    body->setSleepingThresholds(rb.getLinearSleepingThreshold(), rb.getAngularSleepingThreshold());
    body->setCcdMotionThreshold(rb.getCcdMotionThreshold());
    body->setCcdSweptSphereRadius(rb.getCcdSweptSphereRadius());
    body->setFlags(rb.getFlags());
    body->setLinearVelocity(rb.getLinearVelocity());
    body->setAngularVelocity(rb.getAngularVelocity());
    body->forceActivationState(rb.getActivationState());
    // Must come before addRigidBody, which reads the flags to sort static from moving bodies. It
    // also replaces the static flag that Bullet's constructor gives a body of zero mass.
    body->setCollisionFlags(rb.getCollisionFlags());
    body->setRestitution(rb.getRestitution());
    body->setFriction(rb.getFriction());
    const btBroadphaseProxy* proxy = rb.getBroadphaseHandle();
    // Passing the source's group and mask keeps the same pairs colliding; the source body must
    // therefore still be in its world.
    world_->addRigidBody(body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    body->setGravity(rb.getGravity());  // after adding: the world sets its own
    // The plain pointer is taken before the move below empties `body`.
    bodies_.push_back(body.get());
    objects_.push_back(std::move(body));
}

void BareCopy::copyStatic(const btCollisionObject& o) {
    if (statics_ == Statics::boxes &&
        o.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        addBoxesFor(o);
        return;
    }
    addStatic(o, const_cast<btCollisionShape*>(o.getCollisionShape()), o.getWorldTransform());
}

// `like` supplies everything but shape and pose, so one mesh can lend its properties to several
// boxes.
void BareCopy::addStatic(const btCollisionObject& like, btCollisionShape* shape,
                         const btTransform& at) {
    auto made = std::make_unique<btCollisionObject>();
    made->setCollisionShape(shape);
    made->setWorldTransform(at);
    made->setCollisionFlags(like.getCollisionFlags());
    made->setRestitution(like.getRestitution());
    made->setFriction(like.getFriction());
    // The engine lets its statics sleep once placed, which spares their bounds each step.
    made->forceActivationState(like.getActivationState());
    const btBroadphaseProxy* proxy = like.getBroadphaseHandle();
    world_->addCollisionObject(made.get(), proxy->m_collisionFilterGroup,
                               proxy->m_collisionFilterMask);
    objects_.push_back(std::move(made));
}

// A flat mesh becomes slabs under its surface with a square cut around each hole in it; a deep
// one (the wall around a hole) the four walls around its bounds. Depth grows along +z.
void BareCopy::addBoxesFor(const btCollisionObject& mesh) {
    btVector3 lo, hi;
    // The bounds are in world space, which is why the boxes need no rotation.
    mesh.getCollisionShape()->getAabb(mesh.getWorldTransform(), lo, hi);
    std::vector<std::pair<btVector3, btVector3>> boxes;  // centre, half extents
    if (hi.z() - lo.z() < kFlatBelow) {
        // Only holes centred strictly inside the bounds cut this mesh. A hole at (5, 5) with
        // radius 1 cuts the square 4..6 both ways.
        std::vector<Rect> cuts;
        for (const Hole& h : holes_)
            if (Rect{lo.x(), lo.y(), hi.x(), hi.y()}.holds(h.x, h.y))
                cuts.push_back({h.x - h.radius, h.y - h.radius, h.x + h.radius, h.y + h.radius});
        // The slab's upper face lies at the mesh's mid depth: with that at 0, the slab reaches
        // from 0 to 0.1.
        const btScalar top = (lo.z() + hi.z()) / 2;
        for (const Rect& r : areaLessCuts({lo.x(), lo.y(), hi.x(), hi.y()}, cuts))
            boxes.push_back({{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, top + kSlabDepth / 2},
                             {(r.x1 - r.x0) / 2, (r.y1 - r.y0) / 2, kSlabDepth / 2}});
    } else {
        const btVector3 mid = (lo + hi) / 2, half = (hi - lo) / 2;
        const btScalar t = kWallThickness / 2;
        for (int side : {-1, 1}) {
            // The walls stand outside the bounds with their inner faces on them. This pair is
            // longer by a full wall thickness at each end, which closes the corners.
            boxes.push_back({{mid.x() + btScalar(side) * (half.x() + t), mid.y(), mid.z()},
                             {t, half.y() + 2 * t, half.z()}});
            boxes.push_back({{mid.x(), mid.y() + btScalar(side) * (half.y() + t), mid.z()},
                             {half.x(), t, half.z()}});
        }
    }
    for (const auto& [centre, half] : boxes) {
        btBoxShape* box = boxShape(half);
        ownShapes_.emplace_back(box);
        addStatic(mesh, box, placedAt(centre));
        // addStatic copied the mesh's flags. Left set, this one would have Bullet run the
        // contact-added callback for contacts with the box as well.
        objects_.back()->setCollisionFlags(objects_.back()->getCollisionFlags() &
                                           ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
}

}  // namespace ts::bench
