// A replay file: its text as read from disk, and the same text with a good checksum line put
// after it, so the fuzzer reaches past the checksum into the header and the body lines. A file
// that decodes must encode and decode again to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/replay_run.h"
#include "app/replay_setup.h"
#include "engine/replay/replay_file.h"
#include "fuzz_quiet.h"

namespace {

std::string withChecksum(std::string body) {
    if (!body.empty() && body.back() != '\n') body += '\n';
    char sum[24];
    std::snprintf(sum, sizeof sum, "# %016llx\n",
                  static_cast<unsigned long long>(ts::fnv1a(body.data(), body.size())));
    return body + sum;
}

void decode(const std::string& text) {
    std::string refused;
    const auto file = ts::ReplayFile::decode(text, refused);
    if (file.has_value() == !refused.empty()) __builtin_trap();
    if (!file) return;
    // What the game reads of a file's settings before it plays one.
    ts::replaySettingsProblem(*file);
    ts::replayScene(*file);
    const std::string again = file->encode();
    std::string refusedAgain;
    const auto back = ts::ReplayFile::decode(again, refusedAgain);
    if (!back || back->encode() != again) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ts::fuzz::QuietLog quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    decode(text);
    decode(withChecksum(text));
    return 0;
}
