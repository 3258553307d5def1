#pragma once
// The engine's way into DataSnapshot: snapshots over parsed JSON records.

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/database.h"

namespace ts {

struct DataSnapshotAccess {
    /// A snapshot of the whole of `record`; a null record is an absent node.
    static DataSnapshot of(std::shared_ptr<const nlohmann::json> record);
};

}  // namespace ts
