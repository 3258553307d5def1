#pragma once
// This build's identity: a replay plays back bit for bit only on the executable that made it.

#include <string>

namespace ts {

/// A hash of the running executable's bytes (computed once).
const std::string& buildId();

}  // namespace ts
