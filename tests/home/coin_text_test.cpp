// Short coin text: the cut-down format, its inverse, failures, and a decimal-comma locale.

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>

#include "home/home_script.h"

namespace ts {
namespace {

// Checks coin amounts written as short text and read back, using tables with values on both sides
// of each change of suffix or precision. FormatNumber() cuts digits off and doesn't round, so 1999
// becomes 1.99K and not 2K. The digits it drops can't be read back, so the round trip is checked
// on shop prices that fit in three figures. reverseFormatNumber() returns the value and also
// leaves it in lastParsedCoins, which a failed read must not change.
TEST(CoinTextTest, FormatCutsDownToThreeFigures) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"},           {999, "999"},          {1000, "1K"},
                 {1009, "1K"},       {1010, "1.01K"},       {1234, "1.23K"},
                 {1500, "1.5K"},     {1999, "1.99K"},       {2000, "2K"},
                 {9999, "9.99K"},    {10000, "10K"},        {10099, "10K"},
                 {10100, "10.1K"},   {99999, "99.9K"},      {123456, "123K"},
                 {999999, "999K"},   {1000000, "1M"},       {1234567, "1.23M"},
                 {9999999, "9.99M"}, {12345678, "12.3M"},   {999999999, "999M"},
                 {1000000000, "1B"}, {2147483647, "2.14B"}, {-5, "-5"},
                 {-2000, "-2000"}};
    for (const Case& c : cases) EXPECT_EQ(HomeScript::FormatNumber(c.n), c.text) << c.n;
}

TEST(CoinTextTest, ShopPricesSurviveTheRoundTrip) {
    const int prices[] = {0, 300, 600, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
    const char* texts[] = {"0",    "300", "600",  "1K", "1.5K", "2K",
                           "2.5K", "3K",  "3.5K", "4K", "4.5K", "5K"};
    HomeScript home;
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(HomeScript::FormatNumber(prices[k]), texts[k]);
        EXPECT_EQ(home.reverseFormatNumber(texts[k]), prices[k]) << texts[k];
        EXPECT_EQ(home.lastParsedCoins, prices[k]);
    }
}

// The reader takes forms the writer doesn't produce, such as outer spaces or a sign before a
// suffix. 1.2345K is 1234.5, and the half is dropped.
TEST(CoinTextTest, ReverseReadsEachSuffix) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"10.1K", 10100}, {"999K", 999000},  {"1.5M", 1500000},     {"250", 250},
                 {" 250 ", 250},   {"-3", -3},        {"1,000.5K", 1000500}, {"1.2345K", 1234},
                 {"-1.5K", -1500}, {"2.14M", 2140000}};
    HomeScript home;
    for (const Case& c : cases) EXPECT_EQ(home.reverseFormatNumber(c.text), c.value) << c.text;
}

TEST(CoinTextTest, ReverseRejectsWhatItCannotReadAndKeepsInum) {
    HomeScript home;
    // Gives lastParsedCoins a known value, so the last check can tell that none of the failed
    // reads overwrote it.
    home.reverseFormatNumber("42");
    // Without a suffix only whole digits pass: 1.5 and 1,000 are refused here, though 1,000.5K is
    // read.
    for (const char* bad : {"", "1B", "abc", "1.5", "1,000", "K", "1.2.3K", "12x"})
        EXPECT_THROW(home.reverseFormatNumber(bad), std::invalid_argument) << bad;
    // Well-formed but past the largest int, 2147483647: 3000000K is 3000000000 and 2200M is
    // 2200000000.
    for (const char* huge : {"3000000K", "2200M", "99999999999"})
        EXPECT_THROW(home.reverseFormatNumber(huge), std::out_of_range) << huge;
    EXPECT_EQ(home.lastParsedCoins, 42);
}

struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(CoinTextTest, DecimalCommaLocaleWritesAndReadsAComma) {
    // The locale takes ownership of the facet, so nothing here deletes it.
    std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    HomeScript home;
    std::string text = HomeScript::FormatNumber(1500);
    std::string millions = HomeScript::FormatNumber(1234567);
    int back = home.reverseFormatNumber(text);
    int backM = home.reverseFormatNumber("1,5M");
    // The global locale is shared by the whole process, so it is put back before the checks report
    // and later tests run.
    std::locale::global(previous);
    EXPECT_EQ(text, "1,5K");
    EXPECT_EQ(millions, "1,23M");
    EXPECT_EQ(back, 1500);
    EXPECT_EQ(backM, 1500000);
}

}  // namespace
}  // namespace ts
