#pragma once
// Finding out what SDL's accelerated renderer would be without loading GL into this process: a
// GL driver, once loaded, stays (a software GL keeps some 70 MB resident after its renderer is
// gone). The program is started again as a probe, which opens a hidden GL window, reports and
// exits.

#include <optional>
#include <string>

#include "engine/render/renderer_choice.h"

namespace ts {

/// This process was started as a renderer probe: main() calls answerRendererProbe and exits.
bool isRendererProbe();
/// Opens a hidden window with SDL's accelerated renderer and writes what it is on stdout; the
/// process's exit status (0 when a renderer could be described).
int answerRendererProbe();

/// Starts `program` (this game's own binary) as a probe and reads its answer; nullopt when it
/// could not start, gave no answer within `timeoutSeconds`, or failed.
std::optional<AcceleratedRenderer> probeAcceleratedRenderer(const std::string& program,
                                                            double timeoutSeconds = 5);

}  // namespace ts
