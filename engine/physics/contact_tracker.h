#pragma once
// Turns Bullet's contact manifolds into contact-begin and trigger enter/stay/exit events. After
// each step the manifolds are compared with the pairs that touched after the previous step; the
// events are queued and delivered once the step is over, never from inside Bullet.
//
// A solid pair begins touching when the solver pushed it apart this step or its shapes are
// within kBeginDistance; it stays touching until no point is within kEndDistance. The gap
// between the two keeps a resting contact from beginning again and again. Trigger pairs use
// overlap (negative distance) to enter and kEndDistance to leave, measured afresh after the
// step (their manifolds are never solved and keep stale points). A ball that crossed a ball or
// box volume within one step, touching it nowhere at the step's end, is put back where its path
// first touched the volume and enters it there (at any speed, as solid contacts are swept).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/pair_index.h"
#include "platform/object.h"
#include "platform/physics.h"

class btCollisionObject;
class btCollisionWorld;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace ts {

struct BodyRecord;
struct ColliderRecord;

class ContactTracker {
  public:
    static constexpr float kBeginDistance = 0.0005f;
    static constexpr float kEndDistance = 0.004f;
    /// A body moving less than this in a step is not swept against volumes: a path that short
    /// ends inside any volume it crosses deeper than a graze.
    static constexpr float kSweptMotion = 0.002f;

    /// Diffs the manifolds of the step that just ran and queues its events.
    void collect(btDiscreteDynamicsWorld& world);
    /// Delivers the queued events to both parties: every contact begin of the step, then every
    /// trigger event, each in the order the pairs were found.
    void dispatch();
    /// `rec` leaves the world: its pairs end, and the other party of each trigger overlap gets
    /// its exit now (unless that party is being destroyed too).
    void colliderRemoved(const ColliderRecord& rec);
    /// Forgets every pair and queued event.
    void clear();

  private:
    struct Pair {
        ColliderRecord* a = nullptr;  ///< lower serial
        ColliderRecord* b = nullptr;
        bool trigger = false;
        bool touching = false;
    };
    enum class Kind { Collision, TriggerEnter, TriggerStay, TriggerExit };
    struct Event {
        Kind kind;
        Ref<Collider> self;
        Ref<Collider> other;
        Collision collision;  ///< Collision events only
    };
    /// The manifolds of one pair: nearly always one, kept inline.
    class Manifolds {
      public:
        void add(const btPersistentManifold* m) {
            if (count_ && back() == m) return;
            if (count_ < inline_.size()) {
                inline_[count_] = m;
            } else {
                more_.push_back(m);
            }
            ++count_;
        }
        bool empty() const { return count_ == 0; }
        template <class F>
        void forEach(F f) const {
            for (std::size_t i = 0; i < count_; ++i)
                f(*(i < inline_.size() ? inline_[i] : more_[i - inline_.size()]));
        }

      private:
        const btPersistentManifold* back() const {
            return count_ <= inline_.size() ? inline_[count_ - 1] : more_.back();
        }
        std::array<const btPersistentManifold*, 2> inline_{};
        std::vector<const btPersistentManifold*> more_;
        std::size_t count_ = 0;
    };
    struct Found {
        Pair pair;
        float minDistance = 1e30f;
        bool pushed = false;
        Manifolds manifolds;
    };

    Found& foundFor(ColliderRecord* c0, ColliderRecord* c1, bool trigger);
    bool wasTouching(const ColliderRecord& c0, const ColliderRecord& c1) const;
    /// Measures a trigger pair as it stands after the step.
    void measureTrigger(btCollisionWorld& world, const btCollisionObject* o0,
                        const btCollisionObject* o1);
    /// Holds each fast ball where its path this step first touched a volume it would otherwise
    /// have crossed unseen, and marks that pair as entered.
    void catchFastBodies(btDiscreteDynamicsWorld& world);
    static std::uint64_t keyOf(const ColliderRecord& a, const ColliderRecord& b);
    void queuePair(Kind kind, const Pair& p);
    void queueCollision(const Found& f);
    static void appendContacts(const btPersistentManifold& m, const ColliderRecord& a, bool all,
                               std::vector<ContactPoint>& out);
    /// Runs the event's hook on the receiver's behaviours (its collider's object, and its
    /// body's object when that is another one). Exits for a leaving collider still name it.
    static void deliver(const Event& e, bool otherMayBeLeaving = false);

    /// Rebuilds touchingIndex_ from touching_.
    void indexTouching();

    std::vector<Pair> touching_, nowTouching_;
    PairIndex touchingIndex_;
    std::vector<Found> found_;
    PairIndex foundIndex_;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> measured_;
    struct Catch {
        BodyRecord* body;
        ColliderRecord* ball;
        ColliderRecord* volume;
        float fraction;
    };
    std::vector<Catch> catches_;
    std::vector<const btCollisionObject*> volumesAlong_, fastBodies_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
};

}  // namespace ts
