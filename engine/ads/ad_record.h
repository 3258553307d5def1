#pragma once
// The network's side of one ad: its phase and timers (main thread) and its handlers.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ads.h"

namespace ts {

class AdRecord {
  public:
    enum class Phase : std::uint8_t { Idle, Loading, Loaded, Showing };

    AdRecord(AdFormat adFormat, std::string adUnitId)
        : format(adFormat), unitId(std::move(adUnitId)) {}

    /// Runs the handlers attached to `notice.kind`, in attachment order (main thread).
    void dispatch(const AdNotice& notice);
    /// Appends a handler (main thread).
    void attach(AdNoticeKind kind, AdHandler handler);

    const AdFormat format;
    const std::string unitId;
    Phase phase = Phase::Idle;
    bool destroyed = false;
    /// Load in progress: seconds waited so far and whether it will fill.
    double loadElapsed = 0;
    bool loadFills = false;
    /// Full-screen ad on screen: seconds shown and whether the reward has been earned.
    double shownSeconds = 0;
    bool rewardEarned = false;
    /// Banner: hidden by the game.
    bool hidden = false;
    /// Banner: its size and place, as created.
    AdSize size;
    AdPosition position = AdPosition::Top;

  private:
    std::vector<std::pair<AdNoticeKind, AdHandler>> handlers_;
};

}  // namespace ts
