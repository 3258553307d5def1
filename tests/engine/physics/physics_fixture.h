#pragma once
// A headless engine with a real Bullet world, and small builders for bodies and walls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace ts::test {

/// Writes every physics event its object gets, with the fixed step it came in.
class EventRecorder : public Behaviour {
  public:
    struct Entry {
        std::string kind;  ///< "hit", "enter", "stay", "exit"
        std::string other;
        int step;
    };
    std::vector<Entry> entries;
    std::vector<Collision> hits;
    int* stepCounter = nullptr;

    void onCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        add("hit", c.gameObject->name());
    }
    void onTriggerEnter(Collider& c) override { add("enter", c.gameObject().name()); }
    void onTriggerStay(Collider& c) override { add("stay", c.gameObject().name()); }
    void onTriggerExit(Collider& c) override { add("exit", c.gameObject().name()); }

    int count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    const Entry* first(const std::string& kind) const {
        for (const Entry& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

  private:
    void add(const char* kind, const std::string& other) {
        entries.push_back({kind, other, stepCounter ? *stepCounter : -1});
    }
};

/// Counts fixed steps (runs first: it is created before the other objects).
class StepCounter : public Behaviour {
  public:
    int* counter = nullptr;
    void fixedUpdate() override { ++*counter; }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        engine.addSystem(physics);
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
    ~PhysicsTest() override { engine.clearWorld(); }

    /// One frame of exactly one fixed step.
    void stepOnce() { engine.step(0.02); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) stepOnce();
    }

    /// A ball body with gravity off unless asked.
    Rigidbody& ball(const std::string& name, Vec3 at, float radius, Vec3 velocity = {},
                    bool gravity = false) {
        GameObject& o = GameObject::create(name);
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>(radius);
        auto& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(gravity);
        rb.setVelocity(velocity);
        return rb;
    }
    /// A static box.
    BoxCollider& box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject& o = GameObject::create(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<BoxCollider>(size);
        c.setIsTrigger(trigger);
        return c;
    }
    EventRecorder& record(GameObject& o) {
        auto& r = o.addComponent<EventRecorder>();
        r.stepCounter = &step;
        return r;
    }

    Engine engine;
    PhysicsSystem physics;
    int step = 0;
};

}  // namespace ts::test
