#pragma once
// 3D physics: rigid bodies, colliders, contact and trigger events, ray casts.
//
// Conventions:
// - Gravity pulls along +z (into the board) by default: Physics::setGravity changes it.
// - A collider belongs to the nearest Rigidbody on its own object or up its parents; a collider
//   with no body above it is static (it still follows its transform when code moves it).
// - Contact normals point from the other collider toward the receiving one (the surface normal
//   of what you hit). Collision::relativeVelocity is the receiver's velocity minus the other's,
//   sampled before the step solved the contact. Both parties get the event, mirrored.
// - Bounciness and friction of a touching pair are the average of the two colliders' values.
// - Trigger enter, stay (once per physics step) and exit go to both parties. When a collider
//   leaves the world while overlapping (its object deactivated or destroyed, or it is disabled)
//   the other party gets its exit at once; the leaving party gets nothing.
// - Events are collected during the physics step and delivered after it, to behaviours on the
//   collider's object and, when it is another one, on its body's object: a step's contact
//   begins first, then its trigger events, so a volume has the last word on a body.
// - A fast ball that crosses a ball or box trigger within one step, touching it nowhere at the
//   step's end, is held where its path first touched the trigger and enters it there.
// - Scale: one world unit is one Bullet unit. Collision margins are a millimetre or two, and
//   fast small bodies are swept, so a full-power shot cannot pass through a marble or a cushion.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

class Inspector;
class Rigidbody;
class Collider;
struct BodyRecord;
struct ColliderRecord;

/// Per-axis locks of a body, as bit flags.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(unsigned(a) | unsigned(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(unsigned(a) & unsigned(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~unsigned(a) & unsigned(RigidbodyConstraints::FreezeAll));
}
/// True when every lock of `which` is set in `c`.
constexpr bool has(RigidbodyConstraints c, RigidbodyConstraints which) {
    return (c & which) == which;
}

/// How addForce reads its vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next physics step
    Acceleration,    ///< units/s², spread over the next physics step, whatever the mass
    Impulse,         ///< an instant change of momentum: velocity changes by force / mass
    VelocityChange,  ///< an instant change of velocity, whatever the mass
};

/// Surface settings of one collider.
struct PhysicMaterial {
    /// 0 (no bounce) to 1 (keeps its speed); a pair bounces with the average of its two values.
    float bounciness = 0;
    /// Sliding friction; a pair uses the average of its two values.
    float friction = 0.6f;
};

/// A body moved by the physics world. Its object's transform follows the body after every
/// step; moving the transform from code between steps teleports the body.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);  ///< copies settings and velocities, never the simulation state
    ~Rigidbody() override;

    /// Units per second. A velocity, spin or force that is not finite (NaN or infinite) is
    /// taken as zero, with one log line per body; so is the motion of a body whose step went
    /// non-finite, which stays where it was before that step.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second, about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    /// Changes the velocity now (Impulse, VelocityChange) or over the next step (Force,
    /// Acceleration). Wakes a sleeping body.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    /// Kilograms; values of 0 or less count as 1.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Fraction of the speed lost each second (linear damping), and the same for spin.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// Moved only by its transform; pushes dynamic bodies, is never pushed.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);

    /// Mass-normalised kinetic energy (v²/2) below which the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void setSleepThreshold(float e);
    /// Puts the body to sleep now: it stops (velocities zero) until woken or hit.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    /// The body's world position as the physics world sees it.
    Vec3 position() const;

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;

  private:
    friend class PhysicsSystem;
    friend struct BodyAccess;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float sleepThreshold_ = 0.005f;
    Vec3 velocity_;         ///< used while the body is not in a world
    Vec3 angularVelocity_;  ///< used while the body is not in a world
    bool nonFiniteLogged_ = false;
    BodyRecord* record_ = nullptr;
};

/// Base of every collider shape. Switch it off with setEnabled(false).
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& o);
    ~Collider() override;

    /// A trigger reports overlaps and blocks nothing. A body whose colliders are all triggers
    /// passes through everything; one solid collider makes the whole body solid.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    /// This collider's own material: editing it affects this collider only (from the next step;
    /// edit it through a fresh call, as a reference kept from an earlier step is not watched).
    PhysicMaterial& material() {
        materialEdited();
        return material_;
    }
    const PhysicMaterial& material() const { return material_; }
    /// Shape offset in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    /// The body this collider belongs to, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;
    void onEnabledChanged() override;
    /// The shape changed: rebuild it before the next step.
    void shapeChanged();

  private:
    friend class PhysicsSystem;
    void materialEdited();
    bool isTrigger_ = false;
    PhysicMaterial material_;
    Vec3 center_;
    ColliderRecord* record_ = nullptr;
};

/// A ball of `radius` (scaled by the largest axis of the object's scale).
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}
    float radius() const { return radius_; }
    void setRadius(float r);
    void inspect(Inspector& in) override;

  private:
    float radius_ = 0.5f;
};

/// A box of `size` (full edge lengths, scaled by the object's scale).
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : size_(size) {}
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    void inspect(Inspector& in) override;

  private:
    Vec3 size_{1, 1, 1};
};

/// A triangle mesh in the object's local space (scaled by the object's scale). Static or
/// kinematic only: on a moving body it is ignored with a log line.
class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    /// `triangles` holds three vertex indices per triangle.
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> triangles);
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
};

/// One point where two colliders touch.
struct ContactPoint {
    Vec3 point;
    /// Points from the other collider toward the receiver.
    Vec3 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
};

/// A contact as seen by one of its two parties: everything here describes the other one.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< its body, nullptr for a static collider
    GameObject* gameObject = nullptr;
    /// The receiver's velocity minus the other's, before the contact was solved.
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& contact(int i) const { return contacts.at(std::size_t(i)); }
    Transform& transform() const { return gameObject->transform(); }
};

struct RaycastHit {
    Vec3 point;
    /// Surface normal at the hit, facing the ray.
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< nullptr for a static collider
    Transform& transform() const { return collider->transform(); }
};

/// Scene-wide physics settings and queries, served by the running physics world.
class Physics {
  public:
    /// Every layer.
    static constexpr unsigned allLayers = ~0u;
    /// Only layer `layer` (0 is the default layer): a mask for raycast.
    static constexpr unsigned layerMask(int layer) { return 1u << unsigned(layer); }

    /// The nearest collider along the ray within `maxDistance` (at most 1000), on a layer in
    /// `layerMask`. A ray that starts inside a collider does not hit that collider. Transforms
    /// moved by code since the last step are taken into account.
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                             unsigned layerMask = allLayers);
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                        unsigned layerMask = allLayers);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                              unsigned layerMask = allLayers);
    /// Whether ray casts report trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);

    static Vec3 gravity();
    static void setGravity(Vec3 g);

    /// Bodies that are awake and moving under the simulation (not kinematic, not asleep),
    /// in the order they joined the world.
    static std::vector<Rigidbody*> activeBodies();
    /// Every body in the world, asleep or not.
    static std::vector<Rigidbody*> allBodies();
};

}  // namespace ts
