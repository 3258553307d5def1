#pragma once
// Plugs the simulated ad network into the frame loop: its delays advance by the unscaled frame
// step, just before the main-thread queue is drained, so a frame's notices are handled that frame.
// While a full-screen ad covers the game, game time stands still (as a phone's app is paused under
// an ad); the ad's own countdown and notices run on unscaled time.

#include "engine/ads/ad_network.h"
#include "engine/core/engine_system.h"

namespace ts {

class AdNetworkSystem final : public EngineSystem {
  public:
    /// Starts from a fresh network: no ads, no overrides, the configured seed.
    AdNetworkSystem() { AdNetwork::instance().reset(); }
    ~AdNetworkSystem() override { AdNetwork::instance().reset(); }

    bool holdsGameTime() const override { return AdNetwork::instance().fullScreenAdShowing(); }
    void serviceTick(double unscaledDt) override { AdNetwork::instance().tick(unscaledDt); }
};

}  // namespace ts
