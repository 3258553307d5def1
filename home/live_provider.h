#pragma once
// A service that a higher layer provides to a lower one (the ad manager to the match and to the
// home screen): reachable only while the component hosting it lives, so a destroyed provider is
// never called even if it did not get to withdraw.

#include "platform/object.h"

namespace ts {

template <class Service>
class LiveProvider {
  public:
    /// The live provider, or nullptr.
    static Service* live() { return slot().host ? slot().service : nullptr; }
    /// Makes `service` the provider for as long as `host` lives.
    static void provide(Service& service, const Component& host) {
        slot() = Slot{RefBase(&host), &service};
    }
    /// Withdraws `service`, if it is the provider.
    static void withdraw(const Service& service) {
        if (slot().service == &service) slot() = Slot{};
    }

  private:
    struct Slot {
        RefBase host;
        Service* service = nullptr;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

}  // namespace ts
