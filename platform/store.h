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

/// Writes that belong together: while a batch lives, Prefs writes read back at once but are
/// saved only when it ends, all in one transaction, so that a crash at any moment leaves the
/// file with every one of them or with none. Inside a batch a write returns false only when the
/// store is already failing. Batches nest; the outermost one saves. Main thread only.
class PrefsBatch {
  public:
    PrefsBatch();
    /// Saves, unless commit() already did.
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

    /// Ends the batch now. False when its writes could not be saved (they still hold for this
    /// run and are saved as soon as the store works again).
    bool commit();

  private:
    bool open_ = true;
};

}  // namespace ts
