#pragma once
// Every scene of the build, registered by name and build index.

namespace ts {

/// Registers the build's scenes and templates (idempotent).
void registerScenes();

}  // namespace ts
