#pragma once
// The engine's side of ts::Database: steering for tests and the automation driver.
//
// Reads go to Config "database.url" (default "remote": the record files in assets/remote/);
// record P is fetched from `<url>/P.json`. Limits come from FetchLimits::fromConfig(). While a
// read of the same record is in flight, a new read joins it (up to kMaxWaitersPerRead callers)
// rather than starting another; a read that finds the in-flight bound reached otherwise fails at
// once. So a caller reading every physics step costs at most the bound in transfers and never a
// growing queue.

#include <cstddef>
#include <string_view>

#include "platform/database.h"

namespace ts {

/// Callers that may share one in-flight read before further ones fail at once.
inline constexpr std::size_t kMaxWaitersPerRead = 1024;

/// The outcome of a read whose answer is `text`: the record, or a failure when it is not JSON
/// within the nesting bound.
DataResult readRecord(std::string_view text);

/// From now on every read, whatever its path, returns `record` (a JSON document) without any
/// transfer. False, and nothing changed, when `record` is not JSON within the nesting bound.
bool overrideDatabaseRecord(std::string_view record);
/// From now on every read fails (true), or reads go back to the record override or the endpoint.
void overrideDatabaseFailure(bool fail);
/// Drops both overrides: reads go to the configured endpoint again.
void clearDatabaseOverride();

}  // namespace ts
