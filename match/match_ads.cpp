/*
 * Keeps the current ad provider in LiveProvider under the MatchAds type, so the match needs only
 * this interface.
 */
#include "match/match_ads.h"

#include "home/live_provider.h"

namespace ts {

MatchAds* MatchAds::live() {
    return LiveProvider<MatchAds>::live();
}

void MatchAds::provideWhileAlive(const Component& host) {
    LiveProvider<MatchAds>::provide(*this, host);
}

void MatchAds::stopProviding() {
    LiveProvider<MatchAds>::withdraw(*this);
}

}  // namespace ts
