/*
 * Converts the ad network's state to JSON and back, and asks the ad manager for ads that a
 * recorded state holds but the game does not. Settings and ads are written as plain arrays whose
 * slots have meaning by position alone, so the writer and the readers must agree on the order.
 * Reading is all or nothing: each value is checked for type and range, and one bad value refuses
 * the whole state.
 */
#include "app/replay_ads.h"

#include "engine/replay/replay_json.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

using nlohmann::json;
using replay_json::finite;
using replay_json::whole;

// The bounds the network's own settings keep: a rate, and an hour for every delay.
constexpr double kLongestDelay = 3600;

// Accepts 0 to 3600, both ends included; a negative or longer time, or a value that is no finite
// number, gives nullopt.
std::optional<double> seconds(const json& j) {
    const auto s = finite<double>(j);
    return s && *s >= 0 && *s <= kLongestDelay ? s : std::nullopt;
}

// Reads one entry in the order adNetworkJson writes it, for example [0.5, 2, false, 5, 8]: fill
// rate, load time, fail to show, earn time, close time. The size is tested first because indexing
// a const json array past its end is undefined.
std::optional<AdKindSettings> settingsFrom(const json& j) {
    if (!j.is_array() || j.size() != 5 || !j[2].is_boolean()) return std::nullopt;
    const auto fill = finite<double>(j[0]);
    const auto load = seconds(j[1]), earn = seconds(j[3]), close = seconds(j[4]);
    if (!fill || *fill < 0 || *fill > 1 || !load || !earn || !close) return std::nullopt;
    return AdKindSettings{*fill, *load, j[2].get<bool>(), *earn, *close};
}

// Reads the nine slots of one ad. The numbers are checked as ints before they are cast: a phase of
// 256 would otherwise wrap to 0 in the std::uint8_t and an unknown format would become an invalid
// AdFormat. A loading order of -1 is allowed, lower ones are not.
std::optional<AdNetworkState::AdState> adFrom(const json& j) {
    if (!j.is_array() || j.size() != 9 || !j[1].is_string()) return std::nullopt;
    const auto format = whole<int>(j[0]), phase = whole<int>(j[2]), order = whole<int>(j[8]);
    const auto loaded = seconds(j[3]), shown = seconds(j[4]);
    if (!format || *format < 0 || *format > int(AdFormat::Banner) || !phase || *phase < 0 ||
        *phase > 3 || !order || *order < -1 || !loaded || !shown || !j[5].is_boolean() ||
        !j[6].is_boolean() || !j[7].is_boolean())
        return std::nullopt;
    AdNetworkState::AdState a;
    a.format = AdFormat(*format);
    a.unitId = j[1].get<std::string>();
    a.phase = std::uint8_t(*phase);
    a.loadElapsed = *loaded;
    a.shownSeconds = *shown;
    a.loadFills = j[5].get<bool>();
    a.rewardEarned = j[6].get<bool>();
    a.hidden = j[7].get<bool>();
    a.loadingOrder = *order;
    return a;
}

// Format and unit id together identify an ad; its phase and times may differ and it still counts
// as held.
bool held(const std::vector<AdNetworkState::AdState>& live, const AdNetworkState::AdState& ad) {
    for (const auto& a : live)
        if (a.format == ad.format && a.unitId == ad.unitId) return true;
    return false;
}

/// The ad manager's request of the placement served by `unitId` in `format`, if it has one.
void (AdsManager::*requestOf(const AdsManager& ads, AdFormat format, const std::string& unitId))() {
    using Request = void (AdsManager::*)();
    // The tables point at the manager's id fields instead of copying the strings, and pair each
    // with the member function that requests that placement. A new placement needs a row here, or
    // holdAdsOf will pass over its ad.
    const std::pair<const std::string*, Request> interstitials[] = {
        {&ads.settingCloseInterstitial_Id, &AdsManager::RequestSettingCloseInterstitialAD},
        {&ads.gameBackInterstitial_Id, &AdsManager::RequestGameBackInterstitialAD},
        {&ads.startWithComputerInterstitial_Id,
         &AdsManager::RequestStartWithComputerInterstitialAD},
        {&ads.startwithPlayerInterstitial_Id, &AdsManager::RequestStartwithPlayerInterstitialAD},
        {&ads.gameWonInterstitial_Id, &AdsManager::RequestGameWonInterstitialAD},
        {&ads.gameLoseInterstitial_Id, &AdsManager::RequestGameLoseInterstitialAD}};
    const std::pair<const std::string*, Request> rewarded[] = {
        {&ads.victory3XReward_ID, &AdsManager::Requestvictory3XRewardAD},
        {&ads.playWithReward_ID, &AdsManager::RequestPlayWithRewardAD},
        {&ads.getMoreCoinReward_ID, &AdsManager::RequestGetMoreCoinRewardAD}};
    // The format picks the table before ids are compared, so an id used for two kinds still finds
    // the right request. Where two rows share an id, the first one wins.
    if (format == AdFormat::Interstitial)
        for (auto [id, request] : interstitials)
            if (*id == unitId) return request;
    if (format == AdFormat::Rewarded)
        for (auto [id, request] : rewarded)
            if (*id == unitId) return request;
    if (format == AdFormat::Banner && ads.banner_ID == unitId) return &AdsManager::RequestBanner;
    return nullptr;
}

}  // namespace

// Does nothing without an ad manager. The live state is read again for each recorded ad, so the
// effect of an earlier request in this loop is seen. An ad that no placement serves is skipped.
void holdAdsOf(const AdNetworkState& state) {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return;
    for (const AdNetworkState::AdState& a : state.ads)
        if (!held(AdNetwork::instance().state().ads, a))
            if (auto request = requestOf(*ads, a.format, a.unitId)) (ads->*request)();
}

// The slot order here is the one settingsFrom and adFrom read; change them together. Enums go out
// as ints.
json adNetworkJson(const AdNetworkState& state) {
    json settings = json::array(), ads = json::array();
    for (const AdKindSettings& k : state.settings)
        settings.push_back(
            {k.fillRate, k.loadSeconds, k.failToShow, k.earnAfterSeconds, k.closeAfterSeconds});
    for (const AdNetworkState::AdState& a : state.ads)
        ads.push_back({int(a.format), a.unitId, int(a.phase), a.loadElapsed, a.shownSeconds,
                       a.loadFills, a.rewardEarned, a.hidden, a.loadingOrder});
    return {{"settings", settings},
            {"fillSeed", state.fillSeed},
            {"fillDraws", state.fillDraws},
            {"ads", ads}};
}

// The object test must come first, since value() throws on any other kind of json. An absent
// "settings" or "ads" becomes a null json, which then fails the array test.
std::optional<AdNetworkState> adNetworkFrom(const json& j) {
    if (!j.is_object()) return std::nullopt;
    const json settings = j.value("settings", json()), ads = j.value("ads", json());
    const auto seed = replay_json::member<unsigned>(j, "fillSeed");
    const auto draws = replay_json::member<std::uint64_t>(j, "fillDraws");
    // Exactly four settings are needed, one for each pass of the loop below, while the list of ads
    // may be empty. Draws above the network's own limit are refused.
    if (!settings.is_array() || settings.size() != 4 || !ads.is_array() || !seed || !draws ||
        *draws > AdNetwork::kMostFillDraws)
        return std::nullopt;
    AdNetworkState state;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto k = settingsFrom(settings[i]);
        if (!k) return std::nullopt;
        state.settings[i] = *k;
    }
    state.fillSeed = *seed;
    state.fillDraws = *draws;
    for (const json& a : ads) {
        auto ad = adFrom(a);
        if (!ad) return std::nullopt;
        state.ads.push_back(std::move(*ad));
    }
    return state;
}

}  // namespace ts
