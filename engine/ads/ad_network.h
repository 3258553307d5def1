#pragma once
// The simulated ad network behind platform/ads.h. Delays count unscaled game time, advanced by
// tick() once a frame, so headless runs are reproducible; notices are raised on the network's own
// thread and reach the game through the main-thread queue. Tests and the driver steer it here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/ads/notice_worker.h"
#include "platform/ads.h"

namespace ts {

class AdRecord;

/// The full-screen ad now covering the game.
struct AdOnScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
};

/// A rectangle in screen fractions: (0, 0) is the top left corner, (1, 1) the bottom right.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

/// What the drawing code puts over the game this frame.
struct AdOverlayState {
    bool fullScreen = false;  ///< a full-screen ad covers the whole screen
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double secondsLeft =
        0;  ///< countdown: to the reward (rewarded, unearned), else to the close control
    bool closeEnabled = false;  ///< the close control closes the ad when pressed
    bool rewardEarned = false;
    ScreenRect closeControl;  ///< where the close control is drawn and hit

    bool bannerShown = false;  ///< a loaded, visible banner (drawn under a full-screen ad)
    std::string bannerUnitId;
    ScreenRect bannerRect;
};

/// The network's whole state at one moment: how it serves each kind of ad, its chance, and every
/// ad the game holds, in the order they were made. A replay begins where its recording did.
struct AdNetworkState {
    struct AdState {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        std::uint8_t phase = 0;  ///< AdRecord::Phase
        double loadElapsed = 0, shownSeconds = 0;
        bool loadFills = false, rewardEarned = false, hidden = false;
        int loadingOrder = -1;  ///< its place among the loads in progress (they finish in order)
    };
    std::array<AdKindSettings, 4> settings{};
    /// The chance of filling a load: its seed and how many draws were made from it since.
    unsigned fillSeed = 1;
    std::uint64_t fillDraws = 0;
    std::vector<AdState> ads;
};

class AdNetwork {
  public:
    /// The process's one network.
    static AdNetwork& instance();

    /// Advances loads and shows by one frame's unscaled step and raises the notices that fell due.
    void tick(double unscaledDt);
    /// Drops every ad and override (a fresh engine starts a fresh network).
    void reset();

    // Steering, for later loads and shows.
    AdSettingsTable& settings() { return settings_; }

    /// The full-screen ad on screen, if any.
    std::optional<AdOnScreen> adOnScreen() const;
    /// True while a full-screen ad covers the game: game input must not reach the game.
    bool fullScreenAdShowing() const { return onScreen_ != nullptr; }
    /// Closes the full-screen ad; for a rewarded ad, `earned` grants the reward first if it has
    /// not been earned yet. False when no full-screen ad is on screen.
    bool closeAd(bool earned = false);
    /// A press at a screen point (fractions) while a full-screen ad shows: true when it hit the
    /// enabled close control, which closes the ad.
    bool pressAt(float x, float y);
    /// What to draw.
    AdOverlayState overlay() const;
    /// Where the network stands now.
    AdNetworkState state() const;
    /// The most draws a state may name: a replay never spends long catching its chance up.
    static constexpr std::uint64_t kMostFillDraws = 10'000'000;
    /// Puts the network where `state` stood: its settings and chance, and each ad of it onto
    /// the live ad of the same kind and unit, in order (an ad with none stays as it is). The
    /// units of the ads of `state` that found no live ad.
    std::vector<std::string> restore(const AdNetworkState& state);

    /// Banners created and not destroyed (a test aid).
    std::size_t bannerCount() const;
    /// The thread that raised the last notice (a test aid).
    std::thread::id lastRaisingThread() const { return worker_.lastRaisingThread(); }

    // Called by the ad objects of platform/ads.h (main thread).
    std::shared_ptr<AdRecord> create(AdFormat format, std::string_view unitId);
    void load(const std::shared_ptr<AdRecord>& ad);
    void show(const std::shared_ptr<AdRecord>& ad);
    void destroy(const std::shared_ptr<AdRecord>& ad);

  private:
    AdNetwork() = default;
    void queue(const std::shared_ptr<AdRecord>& ad, AdNoticeKind kind, AdError error = {});
    void advanceLoads(double dt);
    void advanceScreen(double dt);
    void earnReward();
    void closeOnScreen();
    const AdRecord* visibleBanner() const;

    /// The ads the game holds, in the order they were made.
    std::vector<std::shared_ptr<AdRecord>> liveAds() const;

    AdSettingsTable settings_;
    /// Whether a load fills; drawn from a seed, the draws counted so a state can name them.
    double drawFill();
    std::mt19937 fillDraws_{1};
    unsigned fillSeed_ = 1;
    std::uint64_t fillDrawn_ = 0;
    std::vector<std::weak_ptr<AdRecord>> created_;
    std::vector<std::shared_ptr<AdRecord>> loading_;
    std::vector<std::shared_ptr<AdRecord>> banners_;
    std::shared_ptr<AdRecord> onScreen_;
    std::vector<PendingNotice> due_;
    NoticeWorker worker_;
};

}  // namespace ts
