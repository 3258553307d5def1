#pragma once
// The home screen's two ways into a match: the VS-computer panel (fee, not-enough-coins notice,
// watch-ad-and-play) and the VS-player panel (two names and pictures). One match load at a time:
// once one is on its way, presses that would start (or pay for) another do nothing.

#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace ts {

class HomeScript;

class HomeMatchPanels : public Behaviour {
  public:
    /// The screen whose panels, pictures and stake these are (scene data).
    Ref<HomeScript> home;

    void openVsComputer();
    void playVsComputer();
    void watchAdAndPlay();
    /// The watch-ad-and-play refusal (offline, or no ad ready): the message on the panel, then
    /// the match starts without a fee.
    void refuseWatchAdAndPlay(const std::string& message);
    void openVsPlayer();
    void playVsPlayer();
    /// The panels' back arrow.
    void back();

    void inspect(Inspector& in) override;

  private:
    /// Loads `scene`: at once offline, else one second later after the settings-close
    /// interstitial.
    void startMatch(std::string_view scene);
    bool matchStarting_ = false;
};

}  // namespace ts
