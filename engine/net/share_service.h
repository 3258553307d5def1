#pragma once
// The engine's side of ts::ShareSheet: where requests are written, and what was shared.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/share.h"

namespace ts {

/// The folder that receives "share_request.json" (the latest request, overwritten by the next).
/// Unset or empty: requests are only logged and recorded.
void setShareDirectory(std::string directory);
/// Requests shared since start, from index `first` on (tests and the driver's `shares`).
std::vector<ShareRequest> sharesSince(std::size_t first = 0);
/// Number of requests shared since start.
std::size_t shareCount();

}  // namespace ts
