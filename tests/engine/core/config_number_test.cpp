// Numeric settings come from files a player can edit: each is read as a finite number held to
// its range, with one warning per bad value rather than one per read.

#include <gtest/gtest.h>

#include <limits>

#include "platform/config.h"
#include "platform/log.h"

namespace ts {
namespace {

constexpr const char* kKey = "test.number";

class ConfigNumberTest : public ::testing::Test {
  protected:
    ~ConfigNumberTest() override { Config::set(kKey, ""); }
};

TEST_F(ConfigNumberTest, ValuesAreHeldToTheirRange) {
    struct Case {
        const char* text;
        double expected;
        bool warns;
    };
    const NumberRange range{0.5, 30};
    const Case cases[] = {
        {"", 5, false},  // unset: the fallback
        {"12.5", 12.5, false}, {"0.5", 0.5, false}, {"30", 30, false}, {"1e300", 30, true},
        {"1e400", 5, true},  // beyond a double: not a number
        {"-7", 0.5, true},     {"0", 0.5, true},    {"nan", 5, true},  {"inf", 5, true},
        {"-inf", 5, true},     {"ten", 5, true},    {"12 ", 5, true},  {" 12", 5, true},
        {"0x10", 5, true},     {"true", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Config::set(kKey, c.text);
        const std::size_t from = Log::lineCount();
        EXPECT_EQ(Config::getNumber(kKey, 5, range), c.expected);
        EXPECT_EQ(Log::contains(kKey, from), c.warns);
    }
}

TEST_F(ConfigNumberTest, FallbackOutsideTheRangeIsHeldToo) {
    EXPECT_EQ(Config::getNumber(kKey, 100, {1, 10}), 10);
    EXPECT_EQ(Config::getNumber(kKey, -100, {1, 10}), 1);
}

TEST_F(ConfigNumberTest, ABadValueIsReportedOnceNotOnEveryRead) {
    Config::set(kKey, "99999");
    const std::size_t from = Log::lineCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Config::getNumber(kKey, 1, {0, 10}), 10);
    std::size_t warnings = 0;
    for (const std::string& line : Log::linesSince(from)) warnings += line.find(kKey) != line.npos;
    EXPECT_EQ(warnings, 1u);

    Config::set(kKey, "88888");  // a different bad value is news
    EXPECT_EQ(Config::getNumber(kKey, 1, {0, 10}), 10);
    EXPECT_TRUE(Log::contains("88888", from));
}

}  // namespace
}  // namespace ts
