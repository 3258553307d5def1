// What the driver's get and set make of a member table: fields under their outside names, and
// values worked out from others shown like fields but refused to a set, with a clear message.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver.h"
#include "app/driver_objects.h"
#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/member_table.h"

namespace ts {
namespace {

struct Counter : Behaviour {
    int strikerPocketedTurns = 0;
    void inspect(Inspector& in) override {
        using M = MemberTable<Counter>;
        static const M members{
            {"inum", &Counter::strikerPocketedTurns},
            M::derived("isPlayer", [](const Counter& c) { return c.strikerPocketedTurns > 0; }),
        };
        members.list(*this, in);
    }
};

TEST(DriverMemberTableTest, FieldsGoByOutsideNameAndDerivedValuesRefuseASet) {
    Engine engine;
    Counter& counter = GameObject::create("Counter").addComponent<Counter>();
    setComponentField(counter, "inum", 2);
    EXPECT_EQ(counter.strikerPocketedTurns, 2);
    EXPECT_EQ(componentFields(counter), (nlohmann::json{{"inum", 2}, {"isPlayer", true}}));

    try {
        setComponentField(counter, "isPlayer", false);
        ADD_FAILURE() << "a derived value was set";
    } catch (const DriverError& e) {
        EXPECT_NE(std::string(e.what()).find("\"isPlayer\" is shown only: it cannot be set"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(counter.strikerPocketedTurns, 2);
    EXPECT_THROW(setComponentField(counter, "strikerPocketedTurns", 1), DriverError)
        << "the C++ name is not an outside name";
}

}  // namespace
}  // namespace ts
