// Component lookups by class: exact classes, bases, classes with a second base before the
// component part, and more classes than a lookup keeps answers for.

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/engine.h"
#include "platform/behaviour.h"

namespace ts {
namespace {

struct Base : Behaviour {};
struct Derived : Base {};
struct Unrelated : Behaviour {};
/// A polymorphic base laid out before the component part: its pointers differ from the
/// component's.
struct Tag {
    // Reading 7 through the pointer a lookup returns shows that it really points at this part; an
    // unadjusted component pointer would read other memory.
    virtual ~Tag() = default;
    int value = 7;
};
struct Tagged : Tag, Behaviour {};

// Each N makes a distinct class, so one template supplies as many component types as a test wants.
template <int N>
struct Numbered : Behaviour {};

// The comma fold adds the components in the order of the sequence, one per number.
template <int... N>
void addNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Numbered<N>>(), ...);
}

// For each N, checks that the lookup finds something, that it sits on an object of this name and
// that the list form returns exactly one. The && fold stops at the first failure, and the null
// check comes first so that the later calls have a component to work on.
template <int... N>
bool eachFindsItself(const GameObject& o, std::integer_sequence<int, N...>) {
    return ((o.getComponent<Numbered<N>>() != nullptr &&
             o.getComponent<Numbered<N>>()->gameObject().name() == o.name() &&
             o.getComponents<Numbered<N>>().size() == 1) &&
            ...);
}

TEST(ComponentLookupTest, ClassesBasesAndSecondBasesAreFoundAtTheirOwnAddress) {
    Engine engine;
    GameObject& o = GameObject::create("o");
    Derived& derived = o.addComponent<Derived>();
    Tagged& tagged = o.addComponent<Tagged>();
    GameObject& other = GameObject::create("other");
    Base& base = other.addComponent<Base>();

    for (int round = 0; round < 3; ++round) {  // asked again, from kept answers
        SCOPED_TRACE(round);
        EXPECT_EQ(o.getComponent<Derived>(), &derived);
        // Derived also answers to its base, while below a plain Base does not answer to Derived.
        EXPECT_EQ(o.getComponent<Base>(), &derived);
        EXPECT_EQ(o.getComponent<Tagged>(), &tagged);
        ASSERT_NE(o.getComponent<Tag>(), nullptr);
        // The cast moves the pointer to the Tag part, which is the address the lookup must return.
        EXPECT_EQ(o.getComponent<Tag>(), static_cast<Tag*>(&tagged));
        EXPECT_EQ(o.getComponent<Tag>()->value, 7);
        EXPECT_EQ(o.getComponent<Unrelated>(), nullptr);
        EXPECT_EQ(o.getComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(other.getComponent<Base>(), &base);
        // The same class was just found on the first object, so an answer kept for one object must
        // not be given for another.
        EXPECT_EQ(other.getComponent<Derived>(), nullptr);
        EXPECT_EQ(other.getComponent<Tag>(), nullptr);
    }
}

TEST(ComponentLookupTest, ManyClassesOnOneObjectAreEachFound) {
    Engine engine;
    GameObject& o = GameObject::create("many");
    using Forty = std::make_integer_sequence<int, 40>;
    addNumbered(o, Forty{});
    GameObject& none = GameObject::create("none");
    none.addComponent<Unrelated>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(eachFindsItself(o, Forty{}));
        // Asked between rounds over forty classes, so misses must stay misses as well.
        EXPECT_EQ(none.getComponent<Numbered<3>>(), nullptr);
        EXPECT_EQ(o.getComponent<Unrelated>(), nullptr);
    }
}

}  // namespace
}  // namespace ts
