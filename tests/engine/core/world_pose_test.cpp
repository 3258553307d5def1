// World poses through deep chains: each level moves, turns and scales what is under it, and a
// point comes back from world space to where it was.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/object.h"

namespace ts {
namespace {

TEST(WorldPoseTest, EveryLevelOfADeepChainCounts) {
    for (int depth : {1, 5, 40}) {  // 40: past the levels kept on the stack
        SCOPED_TRACE(depth);
        Engine engine;
        GameObject* o = &GameObject::create("Level");
        for (int k = 1; k < depth; ++k) {
            o = &GameObject::create("Level", o);
            o->transform().setLocalPosition({1, 0, 0});
        }
        GameObject& leaf = GameObject::create("Leaf", o);
        leaf.transform().setLocalPosition({1, 0, 0});
        EXPECT_FLOAT_EQ(leaf.transform().position().x, float(depth));

        GameObject& root = *GameObject::find("Level");
        root.transform().setLocalRotation(Quat::angleAxis(90, {0, 0, 1}));
        root.transform().setLocalScale({2, 2, 2});
        const Vec3 p = leaf.transform().position();
        EXPECT_NEAR(p.x, 0, 1e-4f);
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

}  // namespace
}  // namespace ts
