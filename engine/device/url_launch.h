#pragma once
// Handing a web address to the desktop's opener. The opener and the browser it starts print
// their own complaints; those go to the log file, never the player's terminal.

#include <string>

namespace ts {

/// Starts `opener` (the desktop's `xdg-open` unless told) on `url` in the background, its
/// output appended to the log file (discarded without one). False, with a warning, when it
/// cannot be started.
bool launchUrlOpener(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace ts
