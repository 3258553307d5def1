/*
 * Looks up, registers and withdraws the ad provider through LiveProvider<HomeAds>, so the three
 * calls work on the same registration.
 */
#include "home/home_ads.h"

#include "home/live_provider.h"

namespace ts {

HomeAds* HomeAds::live() {
    return LiveProvider<HomeAds>::live();
}

void HomeAds::provideHomeAdsWhileAlive(const Component& host) {
    LiveProvider<HomeAds>::provide(*this, host);
}

void HomeAds::stopProvidingHomeAds() {
    LiveProvider<HomeAds>::withdraw(*this);
}

}  // namespace ts
