// Templates are detached trees; instantiation deep-copies them and re-points inner references.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/member_table.h"
#include "platform/resources.h"

namespace ts {
namespace {

// Builds a template with a registered function, instantiates it and checks that the copy is whole
// and the template unchanged; it also covers missing paths and the release of cached assets. Piece
// holds one reference into its own tree and one out of it, both listed in its table, so the tests
// can see the two treated differently.
struct Piece : Behaviour {
    int value = 0;
    Ref<GameObject> partner;  // points inside the tree in the template
    Ref<GameObject> outside;
    bool awoke = false;
    void awake() override { awoke = true; }
    void inspect(Inspector& in) override {
        static const MemberTable<Piece> members{
            {"value", &Piece::value},
            {"partner", &Piece::partner},
            {"outside", &Piece::outside},
        };
        members.list(*this, in);
    }
};

TEST(TemplateTest, InstantiateCopiesTheWholeTreeAndLeavesTheTemplateAlone) {
    Engine engine;
    GameObject& sceneObject = GameObject::create("scene object");
    // The function captures sceneObject by reference, so it must run while that object exists.
    Resources::registerTemplate("test/piece", [&](GameObject& root) {
        root.setTag("Type1");
        GameObject& body = GameObject::create("body", &root);
        body.transform().setLocalPosition({0, 0.5f, 0});
        auto& p = root.addComponent<Piece>();
        p.value = 7;
        p.partner = &body;
        p.outside = &sceneObject;
    });
    auto tmpl = Resources::loadTemplate("test/piece");
    ASSERT_TRUE(tmpl);
    EXPECT_FALSE(tmpl->getComponent<Piece>()->awoke);

    GameObject& copy = GameObject::instantiate(*tmpl, {1, 1, 0}, Quat::identity());
    Piece* cp = copy.getComponent<Piece>();
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->awoke);
    EXPECT_EQ(copy.tag(), "Type1");
    EXPECT_EQ(cp->value, 7);
    ASSERT_EQ(copy.childCount(), 1);
    // Compared by address: a plain copy of the member would still point at the template's body.
    EXPECT_EQ(cp->partner.get(), copy.child(0));
    EXPECT_EQ(cp->outside.get(), &sceneObject);
    // The root's (1, 1, 0) plus the body's local (0, 0.5, 0) gives (1, 1.5, 0).
    EXPECT_EQ(copy.child(0)->transform().position(), (Vec3{1, 1.5f, 0}));

    cp->value = 99;
    copy.child(0)->setName("renamed");
    EXPECT_EQ(tmpl->getComponent<Piece>()->value, 7);
    EXPECT_EQ(tmpl->child(0)->name(), "body");
    EXPECT_FALSE(tmpl->getComponent<Piece>()->awoke);

    // Made after the first copy was changed to 99, so the 7 below comes from the template.
    GameObject& second = GameObject::instantiate(*tmpl, &sceneObject);
    EXPECT_EQ(second.parent(), &sceneObject);
    EXPECT_EQ(second.getComponent<Piece>()->value, 7);
}

TEST(TemplateTest, MissingPathsGiveEmptyResults) {
    Engine engine;
    EXPECT_EQ(Resources::loadTemplate("no/such/template"), nullptr);
    EXPECT_EQ(Resources::load<int>("no/such/asset"), nullptr);
}

TEST(TemplateTest, ReleaseDropsOnlyAssetsNobodyHolds) {
    Engine engine;
    // The loader builds its string from the path alone and opens no file.
    Resources::registerLoader<std::string>([](const std::filesystem::path& p) {
        return std::make_shared<std::string>(p.filename().string());
    });
    auto held = Resources::load<std::string>("test/held");
    // The result is thrown away, leaving no holder in this test; this is the asset the release
    // should count.
    Resources::load<std::string>("test/dropped");
    ASSERT_TRUE(held);
    EXPECT_GE(Resources::releaseUnusedAssets(), 1);
    // Pointers are compared: a second load would make another object while held kept the first
    // alive.
    EXPECT_EQ(Resources::load<std::string>("test/held"), held);  // same cached object
}

}  // namespace
}  // namespace ts
