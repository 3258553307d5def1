#pragma once
// The ads the home screen shows. The ad manager sits above the home screen, so the home screen
// declares here what it needs and the manager provides it while it lives.

namespace ts {

class Component;

/// The interstitial placements the home screen shows.
enum class HomeInterstitial {
    SettingClose,  ///< closing the settings panel, and the way into a match
    GameBack,      ///< the device's back key on the way to the exit panel
};

class HomeAds {
  public:
    /// The live provider, or nullptr when no ad manager lives.
    static HomeAds* live();

    /// Replaces the banner with a new one and loads it.
    virtual void requestBanner() = 0;
    /// Hides the banner, if there is one.
    virtual void hideBanner() = 0;
    /// Shows `placement` if an ad is loaded for it (otherwise asks for one), then, with
    /// `requestNext`, asks for its next ad.
    virtual void showHomeInterstitial(HomeInterstitial placement, bool requestNext) = 0;
    /// The watch-ad-and-play rewarded ad: a watched ad starts the match against the computer; with
    /// no ad ready the home screen's refuseWatchAdAndPlay runs. Callers test the network first.
    virtual void showPlayWithReward() = 0;
    /// The coin rewarded ad: a watched ad pays through HomeScript::getMoreCoin; with no ad ready
    /// the shop's refuseCoinAd runs. Callers test the network first.
    virtual void showGetMoreCoinReward() = 0;

  protected:
    HomeAds() = default;
    HomeAds(const HomeAds&) = default;
    ~HomeAds() = default;
    /// Makes this the live provider for as long as `host` lives.
    void provideHomeAdsWhileAlive(const Component& host);
    /// Stops providing, if this is the live provider.
    void stopProvidingHomeAds();
};

}  // namespace ts
