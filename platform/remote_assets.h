#pragma once
// The remote asset loader: a content catalog (JSON, configured location, file or HTTP) whose
// entries carry labels and a record of named fields.
//
// The engine does not know the game's component types, so an entry arrives as plain data, and
// loadTemplatesAsync turns entries into templates with a builder the game supplies: the engine
// makes one detached root per entry and the builder gives it the game's controls and record
// component. That keeps the record class (and the look of an entry) in the game, with no generic
// field bag for the game to copy out of.
//
// Catalog file:
//   {"entries": [{"name": "Entry", "labels": ["A", "B"], "record": {"field": "text", "n": 3}}]}
// Entries with a missing name or bad labels are skipped with a warning; record fields other than
// texts and numbers are ignored.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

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
    bool succeeded = false;             ///< False: the catalog could not be fetched or read.
    std::string error;                  ///< Why it failed, for the log.
    std::vector<CatalogEntry> entries;  ///< Selected entries, in catalog order.
};

/// The outcome of one template load.
struct TemplateLoad {
    bool succeeded = false;                              ///< False: the catalog could not be read.
    std::string error;                                   ///< Why it failed, for the log.
    std::vector<std::shared_ptr<GameObject>> templates;  ///< One detached tree per entry, in order.
};

/// Fills `root`, a detached object named after `entry`, with the template of that entry.
using EntryTemplateBuilder = std::function<void(GameObject& root, const CatalogEntry& entry)>;

class RemoteAssets {
  public:
    /// Loads the entries selected by `labels`; `done` runs on the main thread during a later
    /// frame. An empty label list selects every entry. Returns at once.
    static void loadAsync(std::vector<std::string> labels, LabelMerge merge,
                          std::function<void(const CatalogLoad&)> done);
    /// As loadAsync, then builds one template per selected entry with `build` (on the main thread,
    /// just before `done` runs). Instantiate the templates with GameObject::instantiate.
    static void loadTemplatesAsync(std::vector<std::string> labels, LabelMerge merge,
                                   EntryTemplateBuilder build,
                                   std::function<void(const TemplateLoad&)> done);
};

}  // namespace ts
