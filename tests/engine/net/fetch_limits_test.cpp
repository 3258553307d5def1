// Transfer limits from configuration: a hostile or mistyped value gives a usable limit, never a
// timeout that fires at once or a size limit of nothing.

#include <gtest/gtest.h>

#include "engine/net/http_fetcher.h"
#include "platform/config.h"

namespace ts {
namespace {

// The fixture's destructor and setAll() both walk this list, so a limit key missing from it would
// neither be exercised nor be reset between tests.
constexpr const char* kKeys[] = {"net.connectTimeoutSeconds", "net.timeoutSeconds",
                                 "net.maxResponseBytes", "net.maxReadsInFlight"};

class FetchLimitsTest : public ::testing::Test {
  protected:
    // Config is shared by the whole process, so text left under these keys would reach whichever
    // test runs next.
    ~FetchLimitsTest() override {
        for (const char* key : kKeys) Config::set(key, "");
    }
    void setAll(const char* text) {
        for (const char* key : kKeys) Config::set(key, text);
    }
};

TEST_F(FetchLimitsTest, UnsetGivesTheDefaults) {
    const FetchLimits limits = FetchLimits::fromConfig();
    const FetchLimits defaults;
    EXPECT_EQ(limits.connectTimeoutMs, defaults.connectTimeoutMs);
    EXPECT_EQ(limits.totalTimeoutMs, defaults.totalTimeoutMs);
    EXPECT_EQ(limits.maxBytes, defaults.maxBytes);
    EXPECT_EQ(limits.maxInFlight, defaults.maxInFlight);
}

TEST_F(FetchLimitsTest, EveryValueLandsInItsRange) {
    struct Case {
        const char* text;
        long connectMs, totalMs;
        std::size_t bytes, inFlight;
    };
    const FetchLimits d;
    // The same text goes to all four keys, so one row shows each limit's own range. Zero and -1
    // land on the floors: 50 ms, 1024 bytes, one read. "2.5" is seconds for the timeouts, giving
    // 2500 ms, falls under the byte floor, and becomes 3 reads, not 2. "nan" has no nearest bound,
    // so the defaults apply.
    const Case cases[] = {
        {"1e300", 60000, 300000, 16u << 20, 64},
        {"9223372036854775808", 60000, 300000, 16u << 20, 64},
        {"-1", 50, 50, 1024, 1},
        {"0", 50, 50, 1024, 1},
        {"nan", d.connectTimeoutMs, d.totalTimeoutMs, d.maxBytes, d.maxInFlight},
        {"2.5", 2500, 2500, 1024, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setAll(c.text);
        const FetchLimits limits = FetchLimits::fromConfig();
        EXPECT_EQ(limits.connectTimeoutMs, c.connectMs);
        EXPECT_EQ(limits.totalTimeoutMs, c.totalMs);
        EXPECT_EQ(limits.maxBytes, c.bytes);
        EXPECT_EQ(limits.maxInFlight, c.inFlight);
    }
}

}  // namespace
}  // namespace ts
