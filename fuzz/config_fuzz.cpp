// A configuration file's text, then every numeric and boolean read of what it set.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/config_file.h"
#include "fuzz_quiet.h"
#include "platform/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ts::fuzz::QuietLog quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ts::configEntries(text, "fuzz input", [&](const std::string& key, const std::string& value) {
        if (key.empty()) __builtin_trap();
        // One fixed key is overwritten each time, so keys from the input do not pile up in the
        // process-wide settings.
        ts::Config::set("fuzz.value", value);
        const double held = ts::Config::getNumber("fuzz.value", 1, {0.5, 30});
        // Written as a negated range test so that NaN, which fails both comparisons, traps too.
        if (!(held >= 0.5 && held <= 30)) __builtin_trap();
        (void)ts::Config::getBool("fuzz.value");
    });
    return 0;
}
