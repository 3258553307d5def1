#pragma once
// The ad SDK: interstitial, rewarded, app-open and banner ads for one ad unit identifier each.
// Ad objects are handles: copies name the same ad, and dropping every handle does not take an ad
// off the screen or stop its notices (only destroy() does). Loads and shows are asynchronous; every
// notice reaches its handlers on the main thread, during a later frame, in the order raised.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

/// The four kinds of ad the SDK serves.
enum class AdFormat : std::uint8_t { Interstitial, Rewarded, AppOpen, Banner };

/// What happened to an ad. Full-screen ads raise Opened, Impression and Paid when shown.
enum class AdNoticeKind : std::uint8_t {
    Loaded,        ///< the load completed with an ad
    FailedToLoad,  ///< the load completed without an ad (`message` says why)
    Opened,        ///< full-screen content opened (the opening / presented notice)
    Impression,    ///< the network counted an impression
    Paid,          ///< the impression earned revenue (`value`)
    RewardEarned,  ///< a rewarded ad was watched long enough (`reward`)
    Closed,        ///< full-screen content closed (the closed / dismissed notice)
    FailedToShow,  ///< show() could not put the ad on screen (`message` says why)
};

/// A load's targeting options. The game always loads with the default request, which has none.
struct AdRequest {};

/// Why a load or show failed.
struct AdError {
    int code = 0;
    std::string message;
};

/// What a rewarded ad grants.
struct AdReward {
    std::string type;
    double amount = 0;
};

/// Revenue of one paid impression.
struct AdValue {
    std::int64_t micros = 0;
    std::string currencyCode;
};

/// One notice as delivered to a handler; `format` and `unitId` name the sender.
struct AdNotice {
    AdNoticeKind kind = AdNoticeKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    AdError error;    ///< FailedToLoad, FailedToShow
    AdReward reward;  ///< RewardEarned
    AdValue value;    ///< Paid
};

using AdHandler = std::function<void(const AdNotice&)>;

/// Screen orientation an app-open ad is requested for.
enum class ScreenOrientation : std::uint8_t { Portrait, Landscape };

/// Where a banner sits on the screen.
enum class AdPosition : std::uint8_t { Top, Bottom };

/// Banner size; an adaptive banner picks its own height for the width and the orientation.
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = kFullWidth;  ///< in screen points, or kFullWidth
    int height = 0;          ///< 0 for adaptive
    /// An adaptive banner anchored to the current orientation at `width` (full width by default).
    static AdSize anchoredAdaptive(int width = kFullWidth) { return AdSize{width, 0}; }
};

class AdRecord;  // the network's side of one ad (engine)

/// What every ad object offers.
class Ad {
  public:
    /// The ad unit identifier the ad was created for.
    const std::string& unitId() const;
    AdFormat format() const;
    /// Attaches a handler to one notice; attaching twice makes it run twice.
    void on(AdNoticeKind kind, AdHandler handler);
    /// Frees the ad: it leaves the screen at once and raises no further notices.
    void destroy();
    bool isDestroyed() const;
    /// True when both handles name the same ad.
    bool sameAd(const Ad& other) const { return record_ == other.record_; }

  protected:
    explicit Ad(std::shared_ptr<AdRecord> record);
    std::shared_ptr<AdRecord> record_;
};

/// An ad that covers the game until it is closed.
class FullScreenAd : public Ad {
  public:
    /// True once loaded and until it is shown (an ad is shown at most once).
    bool isLoaded() const;
    /// Puts the ad on screen; without a loaded ad this raises FailedToShow.
    void show();

  protected:
    using Ad::Ad;
};

class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string_view unitId);
    /// Starts loading; raises Loaded or FailedToLoad.
    void load(const AdRequest& request = {});
};

class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(std::string_view unitId);
    /// Starts loading; raises Loaded or FailedToLoad.
    void load(const AdRequest& request = {});
};

class AppOpenAd : public FullScreenAd {
  public:
    /// Receives the loaded ad, or the reason there is none.
    using LoadCallback =
        std::function<void(std::optional<AppOpenAd> ad, std::optional<AdError> error)>;
    /// Loads an app-open ad; `done` runs on the main thread when the load completes.
    static void load(std::string_view unitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback done);

  private:
    using FullScreenAd::FullScreenAd;
};

/// A banner strip over the game. It comes on screen by itself when loaded.
class BannerView : public Ad {
  public:
    BannerView(std::string_view unitId, AdSize size, AdPosition position);
    /// Starts loading; raises Loaded (and the banner appears) or FailedToLoad.
    void load(const AdRequest& request = {});
    /// Hides the banner; it stays loaded.
    void hide();
    /// Shows a hidden banner again.
    void show();
    /// True while the banner is loaded and not hidden.
    bool isVisible() const;
};

}  // namespace ts
