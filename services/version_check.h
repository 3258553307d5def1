#pragma once
// Reading the remote "VersionManagement" record: numbers that may arrive as text, the app's own
// version name, and which update prompt a version calls for. Versions are plain decimal numbers
// (1.10 is below 1.9, 2 equals 2.0), read with a full stop as the decimal mark in every locale.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/database.h"

namespace ts {

enum class UpdatePrompt { None, Hard, Soft };

/// The longest prompt text the update panel shows; longer texts are cut there.
inline constexpr std::size_t kMaxPromptBytes = 160;

/// `text` as one decimal number ("1.5", "-2", "3e1"), whole, without locale; nullopt otherwise.
std::optional<float> parseDecimal(std::string_view text);

/// A node's value as a number: a number directly, a text by parseDecimal; nullopt when absent
/// or not a number.
std::optional<float> numberOf(const DataValue& value);

/// The prompt for an app at `device` given the record's minimum and newest versions. Both
/// comparisons are strict; a missing value reads as 0, so it never prompts.
UpdatePrompt promptFor(float device, float minVersion, float currentVersion);

/// `text` cut to at most kMaxPromptBytes without splitting a UTF-8 sequence.
std::string cutPromptText(std::string_view text);

}  // namespace ts
