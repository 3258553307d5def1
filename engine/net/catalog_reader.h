#pragma once
// The content catalog's text turned into entries, apart from fetching it.

#include <string_view>

#include "platform/remote_assets.h"

namespace ts {

/// Every well-formed entry of catalog `text`, in order (others skipped with a warning); a failed
/// load when the text is not a JSON object with an "entries" list within the nesting bound.
CatalogLoad readCatalog(std::string_view text);

}  // namespace ts
