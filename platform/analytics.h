#pragma once
// Analytics: reports of what the player is looking at. Main thread.

#include <string_view>

namespace ts {

class Analytics {
  public:
    /// Reports that the screen `screenName`, drawn by `screenClass`, is now showing.
    static void logCurrentScreen(std::string_view screenName, std::string_view screenClass);
};

}  // namespace ts
