// World poses through deep chains: each level moves, turns and scales what is under it, and a
// point comes back from world space to where it was.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "platform/object.h"

namespace ts {
namespace {

// Checks that world poses combine every level of a parent chain and stay right when any level is
// edited after a pose was asked for. The first test compares chains of several depths with values
// worked out by hand. The second asks the same objects again after each edit and compares them,
// through expectSameBits, with a FreshPose, which rebuilds the chain from its local values and so
// has no earlier answer to lean on.
TEST(WorldPoseTest, EveryLevelOfADeepChainCounts) {
    for (int depth : {1, 5, 40}) {  // 40: past the levels kept on the stack
        SCOPED_TRACE(depth);
        Engine engine;
        GameObject* o = &GameObject::create("Level");
        // Adds depth - 1 levels, each one unit along x from its parent, and the leaf adds one
        // more: at depth 5 that is 4 + 1 = 5. At depth 1 the loop does not run.
        for (int k = 1; k < depth; ++k) {
            o = &GameObject::create("Level", o);
            o->transform().setLocalPosition({1, 0, 0});
        }
        GameObject& leaf = GameObject::create("Leaf", o);
        leaf.transform().setLocalPosition({1, 0, 0});
        EXPECT_FLOAT_EQ(leaf.transform().position().x, float(depth));

        // All levels share one name, and the numbers below hold only when find returns the
        // topmost, which was created first.
        GameObject& root = *GameObject::find("Level");
        root.transform().setLocalRotation(Quat::angleAxis(90, {0, 0, 1}));
        root.transform().setLocalScale({2, 2, 2});
        const Vec3 p = leaf.transform().position();
        EXPECT_NEAR(p.x, 0, 1e-4f);
        // A quarter turn about z takes x to y and the scale doubles it: at depth 5 the leaf goes
        // from (5, 0, 0) to (0, 10, 0).
        EXPECT_NEAR(p.y, 2.0f * float(depth), 1e-3f);
        EXPECT_FLOAT_EQ(leaf.transform().lossyScale().x, 2);
        EXPECT_NEAR(leaf.transform().rotation().eulerAngles().z, 90, 1e-3f);
        const Vec3 back = leaf.transform().inverseTransformPoint(
            leaf.transform().transformPoint({0.25f, -0.5f, 1}));
        EXPECT_NEAR(back.x, 0.25f, 1e-4f);
        EXPECT_NEAR(back.y, -0.5f, 1e-4f);
        EXPECT_NEAR(back.z, 1, 1e-4f);
        engine.clearWorld();
    }
}

/// The world pose of a fresh copy of `leaf`'s chain: objects that have never been asked.
struct FreshPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    explicit FreshPose(const GameObject& leaf) {
        std::vector<const GameObject*> chain;
        // Walks from the leaf up and inserts at the front, so the root comes first and each copy
        // below can be created under its parent.
        for (const GameObject* g = &leaf; g; g = g->parent()) chain.insert(chain.begin(), g);
        GameObject* copy = nullptr;
        for (const GameObject* g : chain) {
            // The copy made last is the parent of the next; the null it starts from makes the
            // first one a root.
            copy = &GameObject::create("Fresh", copy);
            copy->transform().setLocalPosition(g->transform().localPosition());
            copy->transform().setLocalRotation(g->transform().localRotation());
            copy->transform().setLocalScale(g->transform().localScale());
        }
        // Read only after the whole chain is set, so these are the first world poses asked of the
        // copies.
        position = copy->transform().position();
        rotation = copy->transform().rotation();
        scale = copy->transform().lossyScale();
        // By now copy points at the leaf's copy, so climb to the root to destroy the whole chain.
        GameObject* root = copy;
        while (root->parent()) root = root->parent();
        destroy(root);
        World::current()->destroyMarked();
    }
};

// Compares with equality, not a tolerance, so a kept pose must be worked out by the same
// arithmetic as a fresh one.
void expectSameBits(const GameObject& leaf) {
    const FreshPose fresh(leaf);
    const Transform& t = leaf.transform();
    EXPECT_EQ(t.position(), fresh.position);
    EXPECT_EQ(t.rotation(), fresh.rotation);
    EXPECT_EQ(t.lossyScale(), fresh.scale);
}

TEST(WorldPoseTest, AKeptPoseFollowsEveryEditUpItsChain) {
    Engine engine;
    GameObject& root = GameObject::create("Root");
    GameObject& mid = GameObject::create("Mid", &root);
    GameObject& leaf = GameObject::create("Leaf", &mid);
    GameObject& elsewhere = GameObject::create("Elsewhere");
    elsewhere.transform().setLocalPosition({-3, 1, 2});
    elsewhere.transform().setLocalRotation(Quat::angleAxis(30, {1, 0, 0}));
    leaf.transform().setLocalPosition({0.5f, 0.25f, 0});
    expectSameBits(leaf);  // asked once: every level now keeps a pose

    // The edits run in order and build on each other. Edit 5 moves mid under elsewhere, so the
    // scale set in edit 6 must reach the leaf through its new parent; edit 7 moves it back to
    // root.
    const std::vector<std::function<void()>> edits = {
        [&] {
            root.transform().setLocalPosition({1, 2, 3});
        },
        [&] {
            root.transform().setLocalRotation(Quat::angleAxis(33, {0, 0, 1}));
        },
        [&] {
            mid.transform().setLocalScale({2, 0.5f, 1});
        },
        [&] {
            mid.transform().setLocalRotation(Quat::angleAxis(-71, {0, 1, 1}));
        },
        [&] {
            leaf.transform().setLocalPosition({0.1f, -0.7f, 0.3f});
        },
        [&] { mid.setParent(&elsewhere, false); },
        [&] {
            elsewhere.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        },
        [&] { mid.setParent(&root, true); },
        [&] {
            leaf.transform().setPosition({4, 4, 4});
        },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        // Taken before each edit to show that the leaf really moved; otherwise an edit without
        // effect would pass the comparison.
        const Vec3 before = leaf.transform().position();
        edits[i]();
        expectSameBits(leaf);
        // When only the leaf is edited, mid must still agree with its own chain.
        expectSameBits(mid);
        // Asked again with nothing edited in between: the same answer.
        EXPECT_EQ(leaf.transform().position(), leaf.transform().position());
        if (i != 7) {  // 7 keeps the world pose
            EXPECT_NE(leaf.transform().position(), before);
        }
    }
}

}  // namespace
}  // namespace ts
