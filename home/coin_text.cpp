/*
 * Turns coin amounts into short text with a suffix and reads such text back. format picks a table
 * row by the size of the amount and works in 64-bit integers. parse picks a reader by the suffix
 * letter: K text goes through exact integer arithmetic, M text through double precision, and the
 * rest must be a plain whole number. The decimal mark is taken from the global locale at each
 * call.
 */
#include "home/coin_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>

namespace ts::coin_text {
namespace {

struct Row {
    std::int64_t from;
    std::int64_t offset;   // half a unit of the last decimal shown, so rounding cuts down
    std::int64_t divisor;  // 1,000 for K, 1,000,000 for M, 1,000,000,000 for B
    int decimals;
    char suffix;
};

// The first matching row wins, so the rows must stay in falling order of their lower bound. In
// each row the offset times 10^decimals equals half the divisor, for example 5 x 100 = 1,000 / 2;
// format relies on that.
constexpr Row rows[] = {
    {1'000'000'000, 5'000'000, 1'000'000'000, 2, 'B'},
    {100'000'000, 500'000, 1'000'000, 0, 'M'},
    {10'000'000, 50'000, 1'000'000, 1, 'M'},
    {1'000'000, 5'000, 1'000'000, 2, 'M'},
    {100'000, 500, 1'000, 0, 'K'},
    {10'000, 50, 1'000, 1, 'K'},
    {1'000, 5, 1'000, 2, 'K'},
};

const std::numpunct<char>& punctuation() {
    return std::use_facet<std::numpunct<char>>(std::locale());
}

std::int64_t pow10(int e) {
    std::int64_t p = 1;
    while (e-- > 0) p *= 10;
    return p;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void badFormat(std::string_view text) {
    throw std::invalid_argument("not a coin amount: \"" + std::string(text) + "\"");
}

/// A decimal number in the current locale: blanks around, a leading sign, digit-group
/// separators in the whole part, one decimal mark. Returned as sign, whole digits and
/// fraction digits, without separators.
struct Decimal {
    bool negative = false;
    std::string whole, fraction;
};

Decimal readDecimal(std::string_view text) {
    const auto& punct = punctuation();
    std::string_view s = trimmed(text);
    Decimal d;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        d.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    bool inFraction = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            (inFraction ? d.fraction : d.whole) += c;
        } else if (c == punct.decimal_point() && !inFraction) {
            inFraction = true;
        } else if (c == punct.thousands_sep() && !inFraction && !d.whole.empty()) {
            // Group sizes are not checked: with a comma as separator, 1,00,0 reads as 1000.
            continue;
        } else {
            badFormat(text);
        }
    }
    if (d.whole.empty() && d.fraction.empty()) badFormat(text);
    return d;
}

int checkedInt(double v, std::string_view text) {
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
        throw std::out_of_range("coin amount out of range: \"" + std::string(text) + "\"");
    return int(v);
}

/// Exact decimal × 1000, cut toward zero.
int thousands(std::string_view text) {
    Decimal d = readDecimal(text);
    std::int64_t whole = 0;
    for (char c : d.whole) {
        whole = whole * 10 + (c - '0');
        // Checked at each digit, so a long run of digits is refused before it can overflow 64
        // bits.
        if (whole > std::int64_t(std::numeric_limits<int>::max()) + 1)
            throw std::out_of_range("coin amount out of range: \"" + std::string(text) + "\"");
    }
    std::int64_t milli = 0;
    // Takes exactly three fraction digits, padded with zeros: 1.5 gives 500 and 1.9999 gives 999.
    for (int k = 0; k < 3; ++k)
        milli = milli * 10 + (k < int(d.fraction.size()) ? d.fraction[k] - '0' : 0);
    std::int64_t value = whole * 1000 + milli;
    if (d.negative) value = -value;
    return checkedInt(double(value), text);
}

/// Double-precision decimal × 1,000,000, cut toward zero.
int millions(std::string_view text) {
    Decimal d = readDecimal(text);
    // from_chars expects a dot whatever the locale, so the number is put together again with one;
    // an empty half becomes 0.
    std::string plain = (d.negative ? "-" : "") + (d.whole.empty() ? "0" : d.whole) + "." +
                        (d.fraction.empty() ? "0" : d.fraction);
    double v = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), v);
    return checkedInt(std::trunc(v * 1'000'000.0), text);
}

/// A whole number: blanks around and a leading sign only.
int whole(std::string_view text) {
    std::string_view s = trimmed(text);
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("coin amount out of range: \"" + std::string(text) + "\"");
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) badFormat(text);
    return v;
}

}  // namespace

std::string format(int n) {
    if (n <= 999) return std::to_string(n);
    for (const Row& row : rows) {
        if (n < row.from) continue;
        std::int64_t scale = pow10(row.decimals);
        std::int64_t lowered = std::int64_t(n) - row.offset;
        // The subtracted offset and the added half divisor cancel out, so the division cuts down:
        // 12,345 gives (12,295 x 10 + 500) / 1,000 = 123, shown as 12.3K.
        std::int64_t shown =
            (lowered * scale + row.divisor / 2) / row.divisor;  // half away from zero
        std::string out = std::to_string(shown / scale);
        std::string fraction;
        // Goes digit by digit so that inner zeros survive: 1,050 gives 105, then the fraction 05
        // and the text 1.05K. With no decimals the unit starts at 0 and nothing is added.
        for (std::int64_t rest = shown % scale, unit = scale / 10; unit > 0; unit /= 10)
            fraction += char('0' + rest / unit % 10);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) out += punctuation().decimal_point() + fraction;
        return out + row.suffix;
    }
    return std::to_string(n);  // not reached: the last row starts at 1,000
}

int parse(std::string_view text) {
    // Drops the last character whatever it is, so the suffix has to stand at the very end. The cut
    // made by format is not undone: 1999 becomes 1.99K and reads back as 1990.
    if (text.find('K') != std::string_view::npos) return thousands(text.substr(0, text.size() - 1));
    if (text.find('M') != std::string_view::npos) return millions(text.substr(0, text.size() - 1));
    return whole(text);
}

}  // namespace ts::coin_text
