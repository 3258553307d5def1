#pragma once
// The 2D physics world behind Rigidbody2D, over Box2D: one step per fixed step. Bodies join when
// their object runs in the world and leave when it stops (or is destroyed).

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "platform/math.h"
#include "platform/physics2d.h"

class b2World;
class b2Body;

namespace ts {

class Physics2DSystem final : public EngineSystem {
  public:
    Physics2DSystem();
    ~Physics2DSystem() override;
    Physics2DSystem(const Physics2DSystem&) = delete;
    Physics2DSystem& operator=(const Physics2DSystem&) = delete;

    /// Gravity of the 2D world (none by default: the board lies flat under the camera).
    void setGravity(Vec2 g);
    /// Bodies being simulated now.
    std::size_t bodyCount() const { return bodies_.size(); }

    void fixedStep(float dt) override;

    /// Called by Rigidbody2D as it joins or leaves the running world.
    static void bodyLive(Rigidbody2D& body, bool live);

  private:
    struct Entry {
        Ref<Rigidbody2D> component;
        b2Body* body = nullptr;
        Vec2 written;  ///< where the step last put the object: anything else is a teleport
    };
    void syncMembers();
    Entry* entryFor(const Rigidbody2D& rb);
    void pushState(Entry& e, Rigidbody2D& rb);
    void pullState(Entry& e, Rigidbody2D& rb);

    std::unique_ptr<b2World> world_;
    std::vector<Entry> bodies_;
};

}  // namespace ts
