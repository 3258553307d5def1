#pragma once
// The home screen's share. The sharing service sits above the home screen, so the home screen
// declares here what it needs and the service provides it while it lives.

#include "home/live_provider.h"

namespace ts {

class HomeShare {
  public:
    /// The live provider, or nullptr when no home share lives.
    static HomeShare* live() { return LiveProvider<HomeShare>::live(); }

    /// Shares the packaged banner with the home invitation text.
    virtual void OnShareButtonClick() = 0;

  protected:
    HomeShare() = default;
    HomeShare(const HomeShare&) = default;
    ~HomeShare() = default;
};

}  // namespace ts
