#pragma once
// Short coin text and its inverse, in the current locale (the global C++ locale's decimal mark
// and digit-group separator). HomeScript offers them as FormatNumber / reverseFormatNumber.

#include <string>
#include <string_view>

namespace ts::coin_text {

/// At most three significant figures with a K, M or B suffix, cut down rather than rounded up
/// (1999 -> "1.99K"); amounts up to 999 are plain digits.
std::string format(int n);
/// The amount a short text stands for; std::invalid_argument for text it cannot read,
/// std::out_of_range for amounts beyond 32 bits.
int parse(std::string_view text);

}  // namespace ts::coin_text
