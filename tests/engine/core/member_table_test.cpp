// A component's member table: what it lists, under which names and in which order, which values
// a setter may change (and through what), and how an operation's argument reaches its parameter.

#include "platform/member_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/listed_members.h"
#include "platform/behaviour.h"

namespace ts {
namespace {

// Fills static member tables for two components and checks what an inspector is shown, what it can
// change and how an operation takes its argument. Dial's table takes in Panel's, and inspect hands
// the table and the component to an Inspector. Recorder notes each thing listed and can write one
// number back through the reference it receives. Two tests drive inspect with a Recorder; the
// third fetches operations by name with listedOperation and runs them. Dial's setter and
// operations leave a trace in levelWrites or ran, so a test can tell a call from no call.
struct Panel : Behaviour {
    Ref<GameObject> backdrop;
    void inspect(Inspector& in) override {
        // The entry holds a member pointer, not an address in one object, so a single table built
        // on the first call serves every Panel.
        static const MemberTable<Panel> members{{"back", &Panel::backdrop}};
        members.list(*this, in);
    }
};

struct Dial : Panel {
    struct Needle {
        float angle = 0;
    };
    int turns = 0;
    Needle needle;
    float level() const { return level_; }
    // Counts every call, even one that sets the same value, so the count shows whether the table
    // called the setter at all.
    void setLevel(float v) {
        level_ = v;
        ++levelWrites;
    }
    int levelWrites = 0;
    // Entries include the argument as the parameter received it: 0.5 passed to turn reads "turn
    // 0.500000".
    std::vector<std::string> ran;
    float level_ = 0;

    void reset() { ran.push_back("reset"); }
    bool flip() {
        ran.push_back("flip");
        return true;
    }
    void turn(float by) { ran.push_back("turn " + std::to_string(by)); }
    void step(int n) { ran.push_back("step " + std::to_string(n)); }
    void mute(bool on) { ran.push_back(on ? "mute on" : "mute off"); }
    void label(const std::string& text) { ran.push_back("label " + text); }

    // This replaces Panel's inspect without calling it, so backdrop is listed only because the
    // table has an inherited entry.
    void inspect(Inspector& in) override {
        using M = MemberTable<Dial>;
        // Entries are listed in the order written here; moving one changes the expected list
        // below. The angle entry returns a reference, so a write lands in the nested struct, while
        // level goes through its getter and setter.
        static const M members{
            {"inum", &Dial::turns},
            M::inherited<Panel>(),
            M::field("angle", [](Dial& d) -> float& { return d.needle.angle; }),
            M::property("level", &Dial::level, &Dial::setLevel),
            M::derived("twice", [](const Dial& d) { return 2 * d.turns; }),
            M::shown("face",
                     [](const Dial& d) {
                         // With turns at 0 there is no value and Recorder writes "null"; with 3 it
                         // writes the path.
                         return d.turns ? std::optional<std::string>("Pictures/Dial")
                                        : std::nullopt;
                     }),
            {"reset", &Dial::reset},
            {"flip", &Dial::flip},
            {"turn", &Dial::turn},
            {"step", &Dial::step},
            {"mute", &Dial::mute},
            {"label", &Dial::label},
            M::operation("twist", [](Dial& d, const Arg&) { d.ran.push_back("twist"); }),
        };
        members.list(*this, in);
    }
};

/// Writes "name=value" for every listed value and "name()" for every operation, marking values
/// listed for reading only; sets one int or float field to `setTo` when it is listed.
class Recorder final : public NullInspector {
  public:
    std::vector<std::string> seen;
    std::string setName;
    double setTo = 0;

    void field(std::string_view n, int& v) override {
        // The note is taken before the write, so seen holds the value as it was listed and not the
        // one set.
        note(n, std::to_string(v));
        if (n == setName) v = int(setTo);
    }
    void field(std::string_view n, float& v) override {
        note(n, std::to_string(v));
        if (n == setName) v = float(setTo);
    }
    void field(std::string_view n, RefBase& r) override { note(n, r ? "ref" : "null"); }
    void shown(std::string_view n, const std::optional<std::string>& v) override {
        note(n, v.value_or("null") + " (shown)");
    }
    // Notes the name and leaves the function uncalled, so listing a Dial adds nothing to ran.
    void operation(std::string_view n, const std::function<void(const Arg&)>&) override {
        seen.push_back(std::string(n) + "()");
    }
    // The flag stays as set until the next call and marks each value that note writes in between.
    void readOnly(bool on) override { readOnly_ = on; }
    using NullInspector::field;
    using NullInspector::operation;

  private:
    void note(std::string_view n, const std::string& v) {
        seen.push_back(std::string(n) + "=" + v + (readOnly_ ? " (read only)" : ""));
    }
    bool readOnly_ = false;
};

TEST(MemberTableTest, ListsEveryMemberUnderItsOutsideNameInTableOrder) {
    Engine engine;
    Dial& dial = GameObject::create("Dial").addComponent<Dial>();
    // Three turns make the derived entry 6 and give face a value; level and backdrop keep their
    // defaults and show as 0 and null.
    dial.turns = 3;
    dial.needle.angle = 0.5f;
    Recorder r;
    dial.inspect(r);
    const std::vector<std::string> expected = {
        "inum=3",
        "back=null",
        "angle=0.500000",
        "level=0.000000",
        "twice=6 (read only)",
        "face=Pictures/Dial (shown)",
        "reset()",
        "flip()",
        "turn()",
        "step()",
        "mute()",
        "label()",
        "twist()",
    };
    EXPECT_EQ(r.seen, expected);
}

TEST(MemberTableTest, ASetReachesTheMemberOrItsSetterOnlyWhenTheValueChanges) {
    Engine engine;
    Dial& dial = GameObject::create("Dial").addComponent<Dial>();
    dial.turns = 3;
    // Each row gives one write and the whole state expected after it, so a write that also reached
    // another member would fail.
    struct Case {
        const char* name;
        double to;
        int turns;
        float angle, level;
        int levelWrites;
    };
    const Case cases[] = {
        {"inum", 5, 5, 0, 0, 0},   {"angle", 0.25, 3, 0.25f, 0, 0}, {"level", 0.75, 3, 0, 0.75f, 1},
        {"level", 0, 3, 0, 0, 0},   // listed back unchanged: the setter does not run
        {"twice", 40, 3, 0, 0, 0},  // a copy: the component is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dial.turns = 3;
        dial.needle.angle = 0;
        dial.setLevel(0);
        // The count is cleared after setLevel, which has just raised it; in the other order each
        // case would start at 1.
        dial.levelWrites = 0;
        Recorder setter;
        setter.setName = c.name;
        setter.setTo = c.to;
        // For "level" and 0.75 the Recorder is given a float holding 0 and changes it, and the
        // setter then runs once. For "twice" it changes only a computed int, so turns stays 3.
        dial.inspect(setter);
        EXPECT_EQ(dial.turns, c.turns);
        EXPECT_FLOAT_EQ(dial.needle.angle, c.angle);
        EXPECT_FLOAT_EQ(dial.level(), c.level);
        EXPECT_EQ(dial.levelWrites, c.levelWrites);
    }
}

TEST(MemberTableTest, AnOperationGetsTheArgumentItsParameterTakesOrDoesNotRun) {
    Engine engine;
    Dial& dial = GameObject::create("Dial").addComponent<Dial>();
    struct Case {
        const char* name;
        Arg arg;
        std::vector<std::string> ran;
    };
    // Numbers and booleans do not stand in for each other: step given true and mute given 1.0 both
    // leave ran empty.
    const Case cases[] = {
        {"reset", {}, {"reset"}},
        {"reset", 2.0, {"reset"}},  // an argument it does not take is ignored
        {"flip", {}, {"flip"}},
        {"turn", 0.5, {"turn 0.500000"}},
        {"step", 2.9, {"step 2"}},  // cut toward zero, as a slider's whole numbers
        {"step", -2.9, {"step -2"}},
        {"mute", true, {"mute on"}},
        {"label", std::string("Ada"), {"label Ada"}},
        {"twist", {}, {"twist"}},
        {"turn", {}, {}},
        {"turn", std::string("fast"), {}},
        {"step", true, {}},
        {"mute", 1.0, {}},
        {"label", 3.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dial.ran.clear();
        const auto run = listedOperation(dial, c.name);
        // The name is found in the refused rows too, so an empty ran there means the argument did
        // not fit, not that the operation was missing.
        ASSERT_TRUE(run);
        run(c.arg);
        EXPECT_EQ(dial.ran, c.ran);
    }
}

}  // namespace
}  // namespace ts
