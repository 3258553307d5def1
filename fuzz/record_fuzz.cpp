// The remote record: its text, read through the paths the version check asks for and through a
// path taken from the input's first line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/database_service.h"
#include "fuzz_quiet.h"

namespace {

// Numeric parts such as "0" are included so that lookups by index-like names are tried as well as
// plain ones.
constexpr const char* kPaths[] = {
    "DelayTime",
    "TurnCount",
    "Android/MinVersion",
    "Android/CurrentVersion",
    "Android/HardMessage",
    "iOS/SoftMessage",
    "0",
    "a/0/b",
};

void readAll(const ts::DataSnapshot& node) {
    const ts::DataValue value = node.value();
    if (value.isNumber() && !std::isfinite(value.number)) __builtin_trap();
    if (!node.exists() && !value.isNothing()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ts::fuzz::QuietLog quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view path;
    // For "a/b", a newline and "{}", the path is "a/b" and the record "{}". Without a newline the
    // path stays empty and the whole input is the record.
    if (const std::size_t newline = text.find('\n'); newline != std::string_view::npos) {
        path = text.substr(0, newline);
        text.remove_prefix(newline + 1);
    }
    const ts::DataResult result = ts::readRecord(text);
    // Success must go with an empty error and failure with a message; any other pairing traps.
    if (result.succeeded != result.error.empty()) __builtin_trap();
    if (!result.succeeded) return 0;
    for (const char* known : kPaths) readAll(result.snapshot.child(known));
    readAll(result.snapshot.child(path));
    // Applies the path twice, so the second lookup may start from a node that does not exist.
    readAll(result.snapshot.child(path).child(path));
    return 0;
}
