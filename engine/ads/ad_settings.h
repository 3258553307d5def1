#pragma once
// How the simulated network serves one kind of ad: configuration with run-time overrides.

#include <array>
#include <optional>
#include <string_view>

#include "platform/ads.h"

namespace ts {

/// The tuning of one ad kind as it applies to the next load or show.
struct AdKindSettings {
    double fillRate = 1.0;          ///< chance that a load gets an ad (0..1)
    double loadSeconds = 1.0;       ///< unscaled game seconds from load to its notice
    bool failToShow = false;        ///< a loaded ad fails when shown
    double earnAfterSeconds = 5.0;  ///< rewarded: seconds on screen before the reward is earned
    double closeAfterSeconds =
        0;  ///< full-screen: seconds on screen before the close control works
};

/// "interstitial", "rewarded", "appopen", "banner": the names in configuration keys and the driver.
std::string_view adFormatName(AdFormat format);
std::optional<AdFormat> adFormatFromName(std::string_view name);

/// Configuration keys `ads.<kind>.fill` (bool or rate), `.loadSeconds`, `.failToShow`,
/// `.earnAfterSeconds` and `.closeAfterSeconds`, each replaceable from code until reset().
class AdSettingsTable {
  public:
    /// The settings now in force for `format`.
    AdKindSettings get(AdFormat format) const;

    void setFill(AdFormat format, bool fill) { overrides(format).fillRate = fill ? 1.0 : 0.0; }
    void setFillRate(AdFormat format, double rate) { overrides(format).fillRate = rate; }
    void setLoadSeconds(AdFormat format, double s) { overrides(format).loadSeconds = s; }
    void setFailToShow(AdFormat format, bool fail) { overrides(format).failToShow = fail; }
    void setEarnAfterSeconds(AdFormat format, double s) { overrides(format).earnAfterSeconds = s; }
    void setCloseAfterSeconds(AdFormat format, double s) {
        overrides(format).closeAfterSeconds = s;
    }
    /// Forgets every override: configuration rules again.
    void reset() { overrides_ = {}; }

  private:
    struct Overrides {
        std::optional<double> fillRate, loadSeconds, earnAfterSeconds, closeAfterSeconds;
        std::optional<bool> failToShow;
    };
    Overrides& overrides(AdFormat format) { return overrides_[static_cast<std::size_t>(format)]; }

    std::array<Overrides, 4> overrides_{};
};

}  // namespace ts
