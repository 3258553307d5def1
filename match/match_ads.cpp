#include "match/match_ads.h"

#include "platform/object.h"

namespace ts {
namespace {

// The provider is reachable only while its host component lives, so a destroyed manager is never
// called even if it did not get to stop providing.
struct Provider {
    RefBase host;
    MatchAds* ads = nullptr;
};

Provider& provider() {
    static Provider p;
    return p;
}

}  // namespace

MatchAds* MatchAds::live() {
    const Provider& p = provider();
    return p.host ? p.ads : nullptr;
}

void MatchAds::provideWhileAlive(const Component& host) {
    provider() = Provider{RefBase(&host), this};
}

void MatchAds::stopProviding() {
    if (provider().ads == this) provider() = Provider{};
}

}  // namespace ts
