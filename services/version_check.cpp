#include "services/version_check.h"

#include <charconv>
#include <cmath>

namespace ts {

std::optional<float> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and refuses a leading '+' or spaces: exactly one number.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> numberOf(const DataValue& value) {
    if (value.isNumber()) {
        const float f = static_cast<float>(value.number);
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (value.isText()) return parseDecimal(value.text);
    return std::nullopt;
}

UpdatePrompt promptFor(float device, float minVersion, float currentVersion) {
    if (device < minVersion) return UpdatePrompt::Hard;
    if (device > minVersion && device < currentVersion) return UpdatePrompt::Soft;
    return UpdatePrompt::None;
}

std::string cutPromptText(std::string_view text) {
    if (text.size() <= kMaxPromptBytes) return std::string(text);
    std::size_t end = kMaxPromptBytes;
    // Back off continuation bytes so the cut lands on a character boundary.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace ts
