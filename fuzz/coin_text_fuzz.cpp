// Short coin text: any text through the parser (it may refuse, never misbehave), and any amount
// through the formatter and back, which may cut an amount down by under 1% but never raise it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "home/coin_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)ts::coin_text::parse(text);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }

    if (size < sizeof(int)) return 0;
    int n = 0;
    std::memcpy(&n, data, sizeof n);
    const std::string shown = ts::coin_text::format(n);
    if (n < 0 || n >= 1'000'000'000) return 0;  // "B" amounts are shown, never read back
    const int back = ts::coin_text::parse(shown);
    if (back > n || n - back > n / 100) __builtin_trap();
    return 0;
}
