#pragma once
// The ad network's state as a replay file carries it: how it served each kind of ad, its chance
// and the ads the game held when the match began.

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/ads/ad_network.h"

namespace ts {

nlohmann::json adNetworkJson(const AdNetworkState& state);
/// The state in `j`; nullopt when any part of it is missing or out of range.
std::optional<AdNetworkState> adNetworkFrom(const nlohmann::json& j);
/// Has the ad manager request, as it would itself, each ad of `state` that the game holds none
/// of now (another placement filled the interstitial slot since), so the network's state can be
/// put on it.
void holdAdsOf(const AdNetworkState& state);

}  // namespace ts
