/*
 * Pins down how JSON from outside is bounded in depth and how failure is reported: ok(), the error
 * text and a discarded value must agree.
 */
#include "engine/core/json_input.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

std::string nested(int depth, char open, char close) {
    return std::string(std::size_t(depth), open) + std::string(std::size_t(depth), close);
}

TEST(JsonInputTest, BoundsNestingAndReportsMalformedText) {
    struct Case {
        std::string text;
        bool ok;
        std::string error;
    };
    // The run of unclosed brackets is both too deep and malformed. It must report depth, so
    // nesting is judged before parsing.
    const Case cases[] = {
        {R"({"op":"get","args":{"path":"a/b"}})", true, ""},
        {nested(kMaxJsonNesting, '[', ']'), true, ""},
        {nested(kMaxJsonNesting + 1, '[', ']'), false, "nested deeper than 64 levels"},
        {std::string(100000, '['), false, "nested deeper than 64 levels"},
        {R"({"a":")" + std::string(1000, '[') + R"("})", true, ""},  // brackets inside a string
        {R"({"a":"\"[[[["})", true, ""},  // escaped quote keeps the string open
        {"{\"a\":", false, "not valid JSON"},
        {"", false, "not valid JSON"},
    };
    for (const Case& c : cases) {
        JsonInput in = parseOutsideJson(c.text);
        EXPECT_EQ(in.ok(), c.ok) << c.text.substr(0, 40);
        EXPECT_EQ(in.error, c.error) << c.text.substr(0, 40);
        EXPECT_EQ(in.value.is_discarded(), !c.ok) << c.text.substr(0, 40);
    }
}

TEST(JsonInputTest, NestingCountStopsJustPastTheLimit) {
    // Counting stops at 11 for a limit of 10, which is enough to know it was passed. Stray closers
    // never take the depth below zero, so "]]][" gives 1.
    EXPECT_EQ(jsonNesting("[{}]", 10), 2);
    EXPECT_EQ(jsonNesting(std::string(500, '{'), 10), 11);
    EXPECT_EQ(jsonNesting("]]][", 10), 1);
}

}  // namespace
}  // namespace ts
