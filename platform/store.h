#pragma once
// The persistent key-value store. Integer and string values; an absent integer key reads 0 and
// an absent string key reads "". A write is committed when it returns true; the game may ignore
// the result, since a value that could not be saved still reads back for the rest of the run
// and is saved as soon as the store works again. Main thread only; nothing here ever waits.

#include <string>
#include <string_view>

namespace ts {

class Prefs {
  public:
    static int getInt(std::string_view key);
    /// False when the value could not be saved (it still holds for this run).
    static bool setInt(std::string_view key, int value);
    static std::string getString(std::string_view key);
    /// False when the value could not be saved (it still holds for this run).
    static bool setString(std::string_view key, std::string_view value);
    /// True when the key holds a value of either kind.
    static bool hasKey(std::string_view key);
    /// Why changes are not being saved at the moment; empty while they are.
    static std::string unsavedReason();
};

}  // namespace ts
