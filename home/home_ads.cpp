#include "home/home_ads.h"

#include "platform/object.h"

namespace ts {
namespace {

// Reachable only while its host component lives, so a destroyed manager is never called.
struct Provider {
    RefBase host;
    HomeAds* ads = nullptr;
};

Provider& provider() {
    static Provider p;
    return p;
}

}  // namespace

HomeAds* HomeAds::live() {
    const Provider& p = provider();
    return p.host ? p.ads : nullptr;
}

void HomeAds::provideHomeAdsWhileAlive(const Component& host) {
    provider() = Provider{RefBase(&host), this};
}

void HomeAds::stopProvidingHomeAds() {
    if (provider().ads == this) provider() = Provider{};
}

}  // namespace ts
