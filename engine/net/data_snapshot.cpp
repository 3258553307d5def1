/*
 * Walks parsed JSON by path and hands out snapshots of single nodes. Snapshots share ownership of
 * the whole record, so a child stays valid after its parent snapshot is gone. A missing node and a
 * JSON null both become an empty snapshot.
 */
#include <charconv>

#include "engine/net/data_snapshot_access.h"
#include "engine/net/service_location.h"

namespace ts {
namespace {

using Json = nlohmann::json;

const Json* childOf(const Json& node, std::string_view name) {
    if (node.is_object()) {
        auto it = node.find(name);
        return it == node.end() ? nullptr : &*it;
    }
    if (node.is_array()) {
        size_t index = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
        // The whole name has to be a number: "2" picks the third element, while "2x" stops early
        // and finds nothing.
        if (error != std::errc() || end != name.data() + name.size() || index >= node.size())
            return nullptr;
        return &node[index];
    }
    return nullptr;
}

}  // namespace

DataSnapshot DataSnapshotAccess::of(std::shared_ptr<const Json> record) {
    DataSnapshot snapshot;
    if (record && !record->is_null())
        snapshot.node_ = std::shared_ptr<const void>(record, record.get());
    return snapshot;
}

DataSnapshot DataSnapshot::child(std::string_view path) const {
    DataSnapshot out;
    const Json* node = static_cast<const Json*>(node_.get());
    for (std::string_view name : splitRecordPath(path)) {
        // A step that found nothing ends the walk; a path without names returns this same node.
        if (!node) return out;
        node = childOf(*node, name);
    }
    if (node && !node->is_null()) out.node_ = std::shared_ptr<const void>(node_, node);
    return out;
}

bool DataSnapshot::exists() const {
    return node_ != nullptr;
}

DataValue DataSnapshot::value() const {
    DataValue value;
    const Json* node = static_cast<const Json*>(node_.get());
    // Absent nodes, booleans, objects and arrays all leave the default value.
    if (!node) return value;
    if (node->is_number()) {
        value.kind = DataValue::Kind::Number;
        value.number = node->get<double>();
    } else if (node->is_string()) {
        value.kind = DataValue::Kind::Text;
        value.text = node->get<std::string>();
    }
    return value;
}

}  // namespace ts
