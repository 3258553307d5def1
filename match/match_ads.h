#pragma once
// The ads a match shows. The ad manager sits above the match, so the match declares here what it
// needs and the manager provides it while it lives.

namespace ts {

class Component;

/// The interstitial placements a match shows.
enum class MatchInterstitial {
    BetweenTurns,  ///< after every few handovers from player 1 to player 2
    GameWon,       ///< the prize of a won match was collected
    GameLose,      ///< continue after a lost match
    GameBack,      ///< leaving the match from its exit panel
};

class MatchAds {
  public:
    /// The live provider, or nullptr when no ad manager lives.
    static MatchAds* live();

    /// Hides the banner, if there is one.
    virtual void hideBanner() = 0;
    /// Shows `placement` if an ad is loaded for it, then requests its next ad.
    virtual void showInterstitial(MatchInterstitial placement) = 0;
    /// Offers the rewarded triple prize of a won match against the computer; a watched ad pays
    /// through the match controller's Win3xReward.
    virtual void showTripleReward() = 0;

  protected:
    MatchAds() = default;
    MatchAds(const MatchAds&) = default;
    ~MatchAds() = default;
    /// Makes this the live provider for as long as `host` lives.
    void provideWhileAlive(const Component& host);
    /// Stops providing, if this is the live provider.
    void stopProviding();
};

}  // namespace ts
