/*
 * Turns the contacts Bullet leaves after a step into collision and trigger events for behaviours.
 * collect first puts back fast balls that jumped over a trigger volume, then merges all contact
 * points into one Found per collider pair, compares these with the pairs touching at the previous
 * collect and queues the differences. dispatch delivers the queue afterwards, so handlers never
 * run while manifolds are being read. Pairs hold plain pointers to records, so colliderRemoved has
 * to be called while a departing record is still valid.
 */
#include "engine/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/core/world.h"
#include "engine/physics/ball_distance.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_system.h"

namespace ts {
namespace {

// A collider without a body counts as standing still, so a hit on scenery reports the mover's
// whole velocity.
Vec3 velocityBefore(const ColliderRecord& c) {
    return c.body ? fromBt(c.body->velocityBefore) : Vec3{};
}

// A party being torn down (its object or an ancestor marked destroyed) gets no more events.
bool dying(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->isDestroyed()) return true;
    return false;
}

// Closest distances between the colliders of two objects, measured now. Trigger pairs are not
// solved, so their manifolds keep stale points from earlier steps: they are measured afresh.
class FreshDistances final : public btCollisionWorld::ContactResultCallback {
  public:
    struct Entry {
        ColliderRecord* a;
        ColliderRecord* b;
        float distance;
    };
    std::vector<Entry> entries;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        ColliderRecord* a = PhysicsSystem::colliderOf(w0->getCollisionObject(), index0);
        ColliderRecord* b = PhysicsSystem::colliderOf(w1->getCollisionObject(), index1);
        // One pair can be entered several times, once per point; measureTrigger keeps the smallest
        // distance.
        if (a && b && a != b) entries.push_back({a, b, float(cp.getDistance())});
        return 0;
    }
};

// A ball and a ball or a box, each the whole shape of its collision object: measured exactly
// here instead of through a collision query.
struct SimplePair {
    // otherShape and otherPose point into the Bullet object, so a pair is for immediate use and
    // must not outlive that object.
    ColliderRecord* ballCollider;
    ColliderRecord* otherCollider;
    float radius;
    const btCollisionShape* otherShape;
    const btTransform* otherPose;
    float distance;

    static std::optional<SimplePair> of(const btCollisionObject* a, const btCollisionObject* b,
                                        bool onlyAAsBall = false) {
        if (auto p = ordered(a, b)) return p;
        // Of two balls, a is taken as the ball. A sweep passes onlyAAsBall because there the ball
        // must be the mover, not the volume.
        return onlyAAsBall ? std::nullopt : ordered(b, a);
    }

  private:
    static std::optional<SimplePair> ordered(const btCollisionObject* ball,
                                             const btCollisionObject* other) {
        const btCollisionShape* shape = ball->getCollisionShape();
        // A compound object has its own shape type and is turned down here, even when its only
        // child is a ball.
        if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
        const float r = float(static_cast<const btSphereShape*>(shape)->getRadius());
        const btTransform& pose = other->getWorldTransform();
        auto d = ballDistance(ball->getWorldTransform().getOrigin(), r, *other->getCollisionShape(),
                              pose);
        if (!d) return std::nullopt;
        ColliderRecord* a = PhysicsSystem::colliderOf(ball, -1);
        ColliderRecord* b = PhysicsSystem::colliderOf(other, -1);
        if (!a || !b || a == b) return std::nullopt;
        return SimplePair{a, b, r, other->getCollisionShape(), &pose, *d};
    }
};

}  // namespace

// The key depends on the order: serials 3 and 7 give 3 * 2^32 + 7, while 7 and 3 give another key.
// Callers therefore put the smaller serial first.
std::uint64_t ContactTracker::keyOf(const ColliderRecord& a, const ColliderRecord& b) {
    return (std::uint64_t(a.serial) << 32) | b.serial;
}

ContactTracker::Found& ContactTracker::foundFor(ColliderRecord* c0, ColliderRecord* c1,
                                                bool trigger) {
    if (c0->serial > c1->serial) std::swap(c0, c1);
    // insert gives the place already stored for the key, or the one offered when the key is new; a
    // place equal to the size thus means a pair must be appended. Its distance starts at 1e30 so
    // that the first real measurement wins. Use the returned reference before the next call, which
    // may grow found_.
    const std::size_t at = foundIndex_.insert(keyOf(*c0, *c1), found_.size());
    if (at == found_.size()) found_.push_back({{c0, c1, trigger, false}, 1e30f, false, {}});
    return found_[at];
}

void ContactTracker::collect(btDiscreteDynamicsWorld& world) {
    found_.clear();
    foundIndex_.clear();
    // Must come before the manifolds are read: it moves bodies back, and the trigger distances
    // below have to be measured at those poses. It also relies on touching_ still describing the
    // previous step.
    catchFastBodies(world);
    btDispatcher& dispatcher = *world.getDispatcher();
    int count = dispatcher.getNumManifolds();
    measured_.clear();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Without a contact response on either side this is a trigger pair. Two objects may share
        // several manifolds, but one measurement covers all their colliders, so each object pair
        // is measured once.
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) {
            if (std::find(measured_.begin(), measured_.end(), std::pair{o0, o1}) != measured_.end())
                continue;
            measured_.emplace_back(o0, o1);
            measureTrigger(world, o0, o1);
            continue;
        }
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRecord* c0 = PhysicsSystem::colliderOf(o0, pt.m_index0);
            ColliderRecord* c1 = PhysicsSystem::colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Points from several manifolds or child shapes of the same two colliders fold into
            // one entry: the smallest distance, whether any point was pushed, and the manifolds to
            // read contacts from later.
            Found& f = foundFor(c0, c1, false);
            f.minDistance = std::min(f.minDistance, float(pt.getDistance()));
            f.pushed = f.pushed || pt.getAppliedImpulse() > 0;
            f.manifolds.add(m);
        }
    }

    nowTouching_.clear();
    for (Found& f : found_) {
        const std::size_t prevAt = touchingIndex_.find(keyOf(*f.pair.a, *f.pair.b));
        const Pair* prev = prevAt == PairIndex::npos ? nullptr : &touching_[prevAt];
        bool wasTrigger = prev && prev->trigger;
        bool wasSolid = prev && !prev->trigger;
        bool now = false;
        if (f.pair.trigger) {
            // A pair enters at a distance of zero or less but stays until it exceeds kEndDistance,
            // so a body resting on the border does not enter and exit in turn.
            now = f.minDistance <= (wasTrigger ? kEndDistance : 0.f);
            if (now) queuePair(wasTrigger ? Kind::TriggerStay : Kind::TriggerEnter, f.pair);
            if (!now && wasTrigger) queuePair(Kind::TriggerExit, f.pair);
        } else {
            // The pair was a trigger pair last time and is solid now, because a collider's trigger
            // flag changed; the old contact is closed before a collision can begin.
            if (wasTrigger) queuePair(Kind::TriggerExit, f.pair);
            // An applied impulse proves a hit even if the bodies have already separated beyond the
            // begin distance by the end of the step.
            now = f.pushed || f.minDistance <= (wasSolid ? kEndDistance : kBeginDistance);
            // Solid pairs report only the beginning of a contact; staying and parting raise no
            // event.
            if (now && !wasSolid) queueCollision(f);
        }
        if (now) {
            f.pair.touching = true;
            nowTouching_.push_back(f.pair);
        }
    }
    // Pairs that drifted too far apart have no Found entry, so the loop above never saw them;
    // their exit is raised here.
    for (const Pair& p : touching_)
        if (p.trigger && !foundIndex_.contains(keyOf(*p.a, *p.b))) queuePair(Kind::TriggerExit, p);

    // Resting pairs make the same list step after step: the index of places still holds then.
    const bool samePlaces =
        std::equal(touching_.begin(), touching_.end(), nowTouching_.begin(), nowTouching_.end(),
                   [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; });
    // The swap is needed even when the lists match, because trigger flags may differ. The index
    // holds only keys and places, so it can stay in that case.
    touching_.swap(nowTouching_);
    if (!samePlaces) indexTouching();
}

void ContactTracker::indexTouching() {
    touchingIndex_.clear();
    for (std::size_t i = 0; i < touching_.size(); ++i)
        touchingIndex_.insert(keyOf(*touching_[i].a, *touching_[i].b), i);
}

bool ContactTracker::wasTouching(const ColliderRecord& c0, const ColliderRecord& c1) const {
    return touchingIndex_.contains(c0.serial < c1.serial ? keyOf(c0, c1) : keyOf(c1, c0));
}

void ContactTracker::measureTrigger(btCollisionWorld& world, const btCollisionObject* o0,
                                    const btCollisionObject* o1) {
    // A simple pair beyond kEndDistance gets no entry at all, which collect reads as an exit if it
    // was touching.
    if (auto ball = SimplePair::of(o0, o1)) {
        if (ball->distance <= kEndDistance) {
            Found& f = foundFor(ball->ballCollider, ball->otherCollider, true);
            f.minDistance = std::min(f.minDistance, ball->distance);
        }
        return;
    }
    FreshDistances fresh;
    fresh.m_closestDistanceThreshold = kEndDistance;
    world.contactPairTest(const_cast<btCollisionObject*>(o0), const_cast<btCollisionObject*>(o1),
                          fresh);
    for (const auto& e : fresh.entries) {
        Found& f = foundFor(e.a, e.b, true);
        f.minDistance = std::min(f.minDistance, e.distance);
    }
}

// Finds balls that passed a trigger volume within one step, places each at its first touch and
// records that touch as a found pair. Candidates come from the trigger manifolds and, for paths
// the broadphase did not cover, from a new lookup. Velocities are left alone, so a held ball moves
// on in the next step unless a handler stops it.
void ContactTracker::catchFastBodies(btDiscreteDynamicsWorld& world) {
    catches_.clear();
    auto consider = [&](const btCollisionObject* mover, const btCollisionObject* volume) {
        if (mover->isStaticOrKinematicObject() || !mover->isActive()) return;
        auto ball = SimplePair::of(mover, volume, true);
        // A ball that ends inside the volume is found by the ordinary measurement. One that was
        // already touching is leaving: its path begins in or near the volume, so catching it would
        // keep putting it back at its start.
        if (!ball || !ball->ballCollider->body || ball->distance <= 0 ||
            wasTouching(*ball->ballCollider, *ball->otherCollider))
            return;
        BodyRecord& body = *ball->ballCollider->body;
        const btVector3 from = body.poseBefore.getOrigin(),
                        to = mover->getWorldTransform().getOrigin();
        if ((to - from).length2() < kSweptMotion * kSweptMotion) return;
        // Several manifolds, or the manifolds and the later lookup, can offer the same pair twice.
        for (const Catch& c : catches_)
            if (c.ball == ball->ballCollider && c.volume == ball->otherCollider) return;
        if (auto t = ballFirstTouch(from, to, ball->radius, *ball->otherShape, *ball->otherPose))
            catches_.push_back({&body, ball->ballCollider, ball->otherCollider, *t});
    };
    // The broadphase paired each body with what lies along its path as predicted before the
    // step; its trigger pairs are the candidates.
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Equal answers mean two solids or two triggers; only a solid against a trigger can be a
        // catch.
        if (o0->hasContactResponse() == o1->hasContactResponse()) continue;
        if (o0->hasContactResponse()) {
            consider(o0, o1);
        } else {
            consider(o1, o0);
        }
    }
    // A body the step turned (a bounce) may have gone where that prediction never looked: a
    // path outside the box the broadphase looked in is looked up afresh.
    struct Along final : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>* found;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!o->hasContactResponse()) found->push_back(o);
            return true;
        }
    };
    // Only moving bodies can be fast: they are taken in the world's order of objects, as the
    // volumes they find are.
    fastBodies_.clear();
    const auto& movers = world.getNonStaticRigidBodies();
    for (int i = 0; i < movers.size(); ++i) {
        const btCollisionObject* o = movers[i];
        if (!o->hasContactResponse() || o->isStaticOrKinematicObject() || !o->isActive()) continue;
        const ColliderRecord* c = PhysicsSystem::colliderOf(o, -1);
        if (!c || !c->body || o->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE)
            continue;
        const btVector3 motion =
            o->getWorldTransform().getOrigin() - c->body->poseBefore.getOrigin();
        if (motion.length2() >= kSweptMotion * kSweptMotion) fastBodies_.push_back(o);
    }
    std::sort(fastBodies_.begin(), fastBodies_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    for (const btCollisionObject* o : fastBodies_) {
        const ColliderRecord* c = PhysicsSystem::colliderOf(o, -1);
        btVector3 lo, hi, lo2, hi2;
        // The box around the start and end poses encloses the whole straight path. A ball of
        // radius 0.5 going from x = 0 to 2 spans -0.5 to 2.5; if the broadphase box ends at 2.2,
        // the lookup below is made.
        o->getCollisionShape()->getAabb(c->body->poseBefore, lo, hi);
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        const btVector3 &lookedLo = proxy->m_aabbMin, &lookedHi = proxy->m_aabbMax;
        if (lo.x() >= lookedLo.x() && lo.y() >= lookedLo.y() && lo.z() >= lookedLo.z() &&
            hi.x() <= lookedHi.x() && hi.y() <= lookedHi.y() && hi.z() <= lookedHi.z())
            continue;
        volumesAlong_.clear();
        Along along;
        along.found = &volumesAlong_;
        // This compares boxes only, so it may return volumes the ball misses; consider does the
        // exact test.
        world.getBroadphase()->aabbTest(lo, hi, along);
        for (const btCollisionObject* volume : volumesAlong_) consider(o, volume);
    }
    // A body is held where it first met a volume; volumes further along its path wait for the
    // next step, measured from there.
    std::stable_sort(catches_.begin(), catches_.end(), [](const Catch& a, const Catch& b) {
        return a.body->serial != b.body->serial ? a.body->serial < b.body->serial
                                                : a.fraction < b.fraction;
    });
    // After the sort the first catch of each body is its earliest. With catches at 0.3 and 0.7 the
    // body is held at 0.3 and the second is dropped; a volume met at the same fraction, within
    // 1e-6, is recorded as well.
    float heldAt = 0;
    for (std::size_t k = 0; k < catches_.size(); ++k) {
        const Catch& c = catches_[k];
        if (k == 0 || catches_[k - 1].body != c.body) {
            heldAt = c.fraction;
            btRigidBody& rb = *c.body->body;
            const btTransform& before = c.body->poseBefore;
            const btTransform& end = rb.getWorldTransform();
            btTransform held(before.getRotation().slerp(end.getRotation(), c.fraction),
                             before.getOrigin().lerp(end.getOrigin(), c.fraction));
            rb.setWorldTransform(held);
            // The interpolation pose must follow, or Bullet would go on from the pose past the
            // volume; the broadphase box is refreshed for the same reason.
            rb.setInterpolationWorldTransform(held);
            world.updateSingleAabb(&rb);
        }
        // Zero meets the enter condition in collect exactly, so rounding in the held pose cannot
        // lose the event; a later measurement can only lower it.
        if (c.fraction <= heldAt + 1e-6f) foundFor(c.ball, c.volume, true).minDistance = 0;
    }
}

void ContactTracker::queuePair(Kind kind, const Pair& p) {
    // A solid body that enters a trigger volume hears of it before the volume does, so the
    // volume's handler has the last word on the body (a hole lets go of what stopped at it).
    bool volumeFirst = p.a->collider->isTrigger() && !p.b->collider->isTrigger();
    const ColliderRecord& first = volumeFirst ? *p.b : *p.a;
    const ColliderRecord& second = volumeFirst ? *p.a : *p.b;
    // Each side gets its own event with itself as self. When both or neither are triggers, the
    // lower serial hears first.
    events_.push_back({kind, first.collider, second.collider, {}});
    events_.push_back({kind, second.collider, first.collider, {}});
}

void ContactTracker::queueCollision(const Found& f) {
    const ColliderRecord& a = *f.pair.a;
    const ColliderRecord& b = *f.pair.b;
    Collision forA;
    // Velocities from before the step are used because the solver has already changed the current
    // ones. If a moves at 3 and b at -1 along an axis, a is told 4 and b is told -4.
    forA.relativeVelocity = velocityBefore(a) - velocityBefore(b);
    // Points that touch or were pushed; failing those (a contact found by the sweep of a fast
    // body), every point of the pair.
    for (bool all : {false, true}) {
        if (!forA.contacts.empty()) break;
        f.manifolds.forEach(
            [&](const btPersistentManifold& m) { appendContacts(m, a, all, forA.contacts); });
    }
    // b gets the same points and separations, with velocity and normals reversed to its point of
    // view.
    Collision forB = forA;

    forB.relativeVelocity = -forA.relativeVelocity;
    for (ContactPoint& cp : forB.contacts) cp.normal = -cp.normal;
    events_.push_back({Kind::Collision, a.collider, b.collider, std::move(forA)});
    events_.push_back({Kind::Collision, b.collider, a.collider, std::move(forB)});
}

void ContactTracker::appendContacts(const btPersistentManifold& m, const ColliderRecord& a,
                                    bool all, std::vector<ContactPoint>& out) {
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        // The strict pass skips points that are merely near: further than kEndDistance and without
        // an impulse.
        if (!all && pt.getDistance() > kEndDistance && pt.getAppliedImpulse() <= 0) continue;
        // Bullet's normal points from body 1 toward body 0; ours from the other party toward a.
        bool aIsBody0 = PhysicsSystem::colliderOf(m.getBody0(), pt.m_index0) == &a;
        ContactPoint cp;
        cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        // If Bullet's normal is (0, 1, 0) and a is body 1, a receives (0, -1, 0).
        cp.normal = fromBt(pt.m_normalWorldOnB) * (aIsBody0 ? 1.f : -1.f);
        cp.separation = float(pt.getDistance());
        out.push_back(cp);
    }
}

void ContactTracker::dispatch() {
    // Events queued by a handler land in events_ and wait for the next dispatch, so the list being
    // walked does not grow.
    delivering_.swap(events_);
    events_.clear();
    // Contacts first, then volumes: a body that meets a cushion and a hole in one step is
    // bounced first and then stopped by the hole, not stopped and then sent on by the bounce.
    for (bool contacts : {true, false})
        for (std::size_t i = 0; i < delivering_.size(); ++i)
            if ((delivering_[i].kind == Kind::Collision) == contacts) deliver(delivering_[i]);
    delivering_.clear();
}

void ContactTracker::deliver(const Event& e, bool otherMayBeLeaving) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    // Handlers that ran earlier in this dispatch may have destroyed either party, so both are
    // checked again for every event. otherMayBeLeaving lifts the check on the other side for the
    // exits colliderRemoved sends.
    if (!self || !other || dying(self->gameObject())) return;
    if (!otherMayBeLeaving && dying(other->gameObject())) return;
    Collision collision;
    if (e.kind == Kind::Collision) {
        collision = e.collision;
        // The other party is filled in only now, when it is known to exist, so its rigidbody is
        // the one it has at delivery.
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.gameObject = &other->gameObject();
    }
    struct Hook {
        Kind kind;
        const Collision& collision;
        Collider& other;
        void operator()(Behaviour& b) const {
            switch (kind) {
                case Kind::Collision:
                    b.onCollisionEnter(collision);
                    break;
                case Kind::TriggerEnter:
                    b.onTriggerEnter(other);
                    break;
                case Kind::TriggerStay:
                    b.onTriggerStay(other);
                    break;
                case Kind::TriggerExit:
                    b.onTriggerExit(other);
                    break;
            }
        }
    } hook{e.kind, collision, *other};
    // One reference captured: small enough for std::function to keep without allocating.
    const std::function<void(Behaviour&)> call = [&hook](Behaviour& b) { hook(b); };
    GameObject& own = self->gameObject();
    World::forEachActiveBehaviour(own, call);
    // A collider on a child object also reports to the behaviours beside its rigidbody; the
    // comparison stops a collider on the body's own object from reporting twice.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &own)
        World::forEachActiveBehaviour(rb->gameObject(), call);
}

void ContactTracker::colliderRemoved(const ColliderRecord& rec) {
    Collider* leaving = rec.collider;
    for (auto* queue : {&events_, &delivering_})
        for (Event& e : *queue)
            if (e.self == leaving || e.other == leaving) e.self.reset();
    // Exits are gathered first and delivered last, when the lists no longer mention the record: a
    // handler may remove another collider and enter this method again.
    std::vector<Event> exits;
    std::erase_if(touching_, [&](const Pair& p) {
        if (p.a != &rec && p.b != &rec) return false;
        if (p.trigger)
            exits.push_back(
                {Kind::TriggerExit, p.a == &rec ? p.b->collider : p.a->collider, leaving, {}});
        return true;
    });
    // Erasing shifted the places that the index stores.
    indexTouching();
    // Found pairs point at records too; the next collect rebuilds them.
    std::erase_if(found_, [&](const Found& f) { return f.pair.a == &rec || f.pair.b == &rec; });
    foundIndex_.clear();
    if (!World::current()) return;
    // Only the collider that stays is told, and it hears of the exit even if the leaving object is
    // already marked destroyed.
    for (const Event& e : exits) deliver(e, true);
}

// Forgets all pairs without raising exits. The working lists left out here may still hold old
// pointers, but collect empties each of them before use.
void ContactTracker::clear() {
    touching_.clear();
    touchingIndex_.clear();
    found_.clear();
    foundIndex_.clear();
    events_.clear();
    delivering_.clear();
}

}  // namespace ts
