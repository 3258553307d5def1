#pragma once
// What the store keeps under one key, and the shapes in which whole sets of keys move around.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ts {

struct StoredValue {
    bool isText = false;
    int number = 0;
    std::string text;
};

/// Every key with its value.
using StoredRows = std::map<std::string, StoredValue, std::less<>>;
/// Keys to write; an empty value deletes the key.
using StoredChanges = std::map<std::string, std::optional<StoredValue>, std::less<>>;

}  // namespace ts
