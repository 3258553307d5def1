#pragma once
// The remote asset loader: a content catalog (JSON, configured location, file or HTTP) whose
// entries carry labels and a record of named fields.
//
// The engine does not know the game's component types, so entries arrive as plain data and the
// game turns them into templates itself, with its own builder: that keeps the game's record class
// (and the look of an entry) in the game, and the loader free of it.
//
// Catalog file:
//   {"entries": [{"name": "Entry", "labels": ["A", "B"], "record": {"field": "text", "n": 3}}]}
// Entries with a missing name or bad labels are skipped with a warning; record fields other than
// texts and numbers are ignored.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

/// One catalog entry.
struct CatalogEntry {
    std::string name;
    std::vector<std::string> labels;
    std::map<std::string, std::string, std::less<>> texts;  ///< Text fields of the record.
    std::map<std::string, double, std::less<>> numbers;     ///< Number fields of the record.

    /// The text field `key`, "" when absent.
    std::string text(std::string_view key) const;
    /// The number field `key`, 0 when absent.
    double number(std::string_view key) const;
    /// True when the entry carries `label`.
    bool hasLabel(std::string_view label) const;
};

/// How a list of labels selects entries.
enum class LabelMerge {
    All,  ///< Entries carrying every listed label (intersection).
    Any,  ///< Entries carrying at least one listed label (union).
};

/// The outcome of one load.
struct CatalogLoad {
    bool succeeded = false;            ///< False: the catalog could not be fetched or read.
    std::string error;                 ///< Why it failed, for the log.
    std::vector<CatalogEntry> entries; ///< Selected entries, in catalog order.
};

class RemoteAssets {
public:
    /// Loads the entries selected by `labels`; `done` runs on the main thread during a later
    /// frame. An empty label list selects every entry. Returns at once.
    static void loadAsync(std::vector<std::string> labels, LabelMerge merge,
                          std::function<void(const CatalogLoad&)> done);
};

}  // namespace ts
