#pragma once
// The process-wide store behind ts::Prefs. Main thread only.

#include <memory>

#include "engine/store/key_value_store.h"

namespace ts {

/// Makes `store` the one Prefs reads and writes; nullptr installs a fresh in-memory store.
void installStore(std::unique_ptr<KeyValueStore> store);
/// The store Prefs uses: the installed one, or an in-memory store made on first use. Never null.
KeyValueStore* currentStore();

}  // namespace ts
