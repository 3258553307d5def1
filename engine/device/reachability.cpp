/*
 * Decides whether the device has a network by looking at its interfaces, without contacting any
 * host. Device::networkReachable takes an override first, then a cached answer, and asks the
 * system only when that answer is old. The override and the time of the last query are shared
 * state, cleared by device_reset::reachability.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>

#include "engine/device/device_reset.h"
#include "engine/device/device_services.h"
#include "platform/device.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;
// Asking the system walks every interface; once a second is plenty for a game.
constexpr auto kRefresh = std::chrono::seconds(1);

std::optional<bool> override_;
std::optional<Clock::time_point> askedAt;
bool cached = false;

bool usableAddress(const sockaddr* addr) {
    // getifaddrs can list an interface that has no address.
    if (!addr) return false;
    if (addr->sa_family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(addr);
        return in->sin_addr.s_addr != htonl(INADDR_ANY);
    }
    if (addr->sa_family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
        return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr);
    }
    return false;
}

}  // namespace

bool systemNetworkReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        found = usableAddress(i->ifa_addr);
    }
    freeifaddrs(list);
    return found;
}

bool Device::networkReachable() {
    if (override_) return *override_;
    Clock::time_point now = Clock::now();
    // Asked at 10.0 s, a call at 10.9 s gets the cached answer and one at 11.0 s asks again.
    if (!askedAt || now - *askedAt >= kRefresh) {
        cached = systemNetworkReachable();
        askedAt = now;
    }
    return cached;
}

void setReachabilityOverride(std::optional<bool> reachable) {
    override_ = reachable;
}

void device_reset::reachability() {
    override_.reset();
    // With no time stored, the next call without an override must ask again, so the old cached
    // value needs no clearing.
    askedAt.reset();
}

}  // namespace ts
