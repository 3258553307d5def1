// Finding a component by its class name and an operation by the name it is listed under: the
// driver's way in to every behaviour.

#include "engine/core/listed_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/behaviour.h"

namespace ts {
namespace {

struct Lamp : Behaviour {
    std::vector<std::string> ran;
    void inspect(Inspector& in) override {
        in.field("ran", ran);
        in.operation("switchOn", [this] { ran.push_back("switchOn"); });
        in.operation("dim", [this](const Arg& a) {
            if (auto* level = std::get_if<double>(&a))
                ran.push_back("dim " + std::to_string(*level));
        });
        in.operation("switchOn", [this] { ran.push_back("second switchOn"); });
    }
};

struct Switch : Behaviour {};

TEST(ListedMembersTest, ComponentNamedFindsTheClassAmongTheObjectsComponents) {
    Engine engine;
    GameObject& object = GameObject::create("Lamp");
    Switch& first = object.addComponent<Switch>();
    Lamp& lamp = object.addComponent<Lamp>();
    EXPECT_EQ(componentNamed(object, "Lamp"), &lamp);
    EXPECT_EQ(componentNamed(object, "Switch"), &first);
    EXPECT_EQ(componentNamed(object, "lamp"), nullptr) << "names are matched exactly";
    EXPECT_EQ(componentNamed(object, "Behaviour"), nullptr) << "the class itself, not a base";
}

TEST(ListedMembersTest, ListedOperationRunsTheFirstOfThatNameWithItsArgument) {
    Engine engine;
    Lamp& lamp = GameObject::create("Lamp").addComponent<Lamp>();
    struct Case {
        const char* name;
        Arg arg;
        std::vector<std::string> ran;  // empty: nothing is listed under the name
    };
    const Case cases[] = {
        {"switchOn", {}, {"switchOn"}},
        {"dim", 0.5, {"dim 0.500000"}},
        {"ran", {}, {}},  // a field, not an operation
        {"switchOff", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lamp.ran.clear();
        const auto run = listedOperation(lamp, c.name);
        ASSERT_EQ(bool(run), !c.ran.empty());
        if (run) run(c.arg);
        EXPECT_EQ(lamp.ran, c.ran);
    }
}

}  // namespace
}  // namespace ts
