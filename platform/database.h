#pragma once
// The hosted realtime database: one-shot asynchronous reads of a record by path.
//
//   ts::Database::reference("VersionManagement").getValueAsync([](const ts::DataResult& r) {
//       if (!r.succeeded) return;
//       double min = r.snapshot.child("Android/MinVersion").value().number;
//   });
//
// The request call returns at once; the completion always runs later on the main thread. Paths
// are slash-separated names ("Android/MinVersion"); the endpoint is configuration. While the
// engine's bound of reads in flight is reached, a read of a path that is already being fetched
// shares that fetch's result, and a read of any other path fails at once (no queue builds up).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ts {

/// The plain value held by a node: a number, a text, or nothing (absent node, object, list,
/// boolean or null).
struct DataValue {
    enum class Kind { Nothing, Number, Text };

    Kind kind = Kind::Nothing;
    double number = 0.0;  ///< Set when kind is Number.
    std::string text;     ///< Set when kind is Text.

    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }
    bool isNothing() const { return kind == Kind::Nothing; }
};

/// An immutable view of one node of a read record. Cheap to copy; keeps the record alive.
class DataSnapshot {
  public:
    /// The node at `path` below this one (slash-separated, relative); absent nodes have absent
    /// children.
    DataSnapshot child(std::string_view path) const;
    /// True when the node is present in the record (a null value counts as absent).
    bool exists() const;
    /// The node's plain value.
    DataValue value() const;

  private:
    friend struct DataSnapshotAccess;
    std::shared_ptr<const void> node_;  // engine-side JSON node, aliasing the whole record
};

/// The outcome of one read.
struct DataResult {
    bool succeeded = false;  ///< False: the read failed and `snapshot` is empty.
    std::string error;       ///< Why it failed, for the log.
    DataSnapshot snapshot;   ///< The node read (it may not exist: an absent record).
};

/// A location in the database.
class DatabaseReference {
  public:
    explicit DatabaseReference(std::string path) : path_(std::move(path)) {}

    /// A reference to `path` below this one.
    DatabaseReference child(std::string_view path) const;
    /// Reads the node once; `done` runs on the main thread during a later frame.
    void getValueAsync(std::function<void(const DataResult&)> done) const;
    /// The slash-separated path from the database root.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

/// The default database instance.
class Database {
  public:
    /// A reference to the node at `path` from the root.
    static DatabaseReference reference(std::string_view path);
    /// Changes each time what reads return is steered from outside the game (the automation
    /// driver, tests). A reader that spaces its reads out reads again at once when it changes.
    static unsigned steeringCount();
};

}  // namespace ts
