#pragma once
// The persistent key-value store. Integer and string values; an absent integer key reads 0 and
// an absent string key reads "". Every write is committed when it returns. Main thread only.

#include <string>
#include <string_view>

namespace ts {

class Prefs {
  public:
    static int getInt(std::string_view key);
    static void setInt(std::string_view key, int value);
    static std::string getString(std::string_view key);
    static void setString(std::string_view key, std::string_view value);
    /// True when the key holds a value of either kind.
    static bool hasKey(std::string_view key);
};

}  // namespace ts
