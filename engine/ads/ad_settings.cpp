/*
 * Works out the tuning of an ad kind field by field: an override set from code wins, then the text
 * in Config, then the struct's default. Nothing is cached, so a changed key or override shows at
 * the next get().
 */
#include "engine/ads/ad_settings.h"

#include <algorithm>
#include <string>

#include "platform/config.h"

namespace ts {
namespace {

// Both name lookups cast between index and enum, so the order here must follow AdFormat's values.
constexpr std::array<std::string_view, 4> kNames = {"interstitial", "rewarded", "appopen",
                                                    "banner"};

std::string key(AdFormat format, std::string_view field) {
    return "ads." + std::string(adFormatName(format)) + "." + std::string(field);
}

constexpr NumberRange kRate{0, 1};
// An hour bounds every simulated delay: longer would read as a frozen ad.
constexpr NumberRange kSeconds{0, 3600};

// "true"/"false" or a rate; anything else keeps the default.
double fillRateFromConfig(AdFormat format, double fallback) {
    std::string k = key(format, "fill");
    std::string text = Config::getString(k);
    // The two words are caught first because getNumber would reject them with a warning. A rate of
    // "0.25" passes through as 0.25, and "7" is held to 1.
    if (text == "true") return 1.0;
    if (text == "false") return 0.0;
    return Config::getNumber(k, fallback, kRate);
}

}  // namespace

std::string_view adFormatName(AdFormat format) {
    return kNames[static_cast<std::size_t>(format)];
}

std::optional<AdFormat> adFormatFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AdFormat>(i);
    return std::nullopt;
}

AdKindSettings AdSettingsTable::get(AdFormat format) const {
    const AdKindSettings defaults;
    const Overrides& o = overrides_[static_cast<std::size_t>(format)];
    AdKindSettings s;
    // The clamp is for overrides, which setFillRate stores unchecked: 1.5 becomes 1. The argument
    // of value_or is evaluated even when an override exists, so a bad configured text is still
    // logged.
    s.fillRate =
        std::clamp(o.fillRate.value_or(fillRateFromConfig(format, defaults.fillRate)), 0.0, 1.0);
    s.loadSeconds = std::max(0.0, o.loadSeconds.value_or(Config::getNumber(
                                      key(format, "loadSeconds"), defaults.loadSeconds, kSeconds)));
    s.failToShow =
        o.failToShow.value_or(Config::getBool(key(format, "failToShow"), defaults.failToShow));
    s.earnAfterSeconds =
        std::max(0.0, o.earnAfterSeconds.value_or(Config::getNumber(
                          key(format, "earnAfterSeconds"), defaults.earnAfterSeconds, kSeconds)));
    s.closeAfterSeconds =
        std::max(0.0, o.closeAfterSeconds.value_or(Config::getNumber(
                          key(format, "closeAfterSeconds"), defaults.closeAfterSeconds, kSeconds)));
    return s;
}

}  // namespace ts
