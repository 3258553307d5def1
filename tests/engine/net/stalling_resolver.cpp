/*
 * Makes lookups of chosen host names hang by defining getaddrinfo in the test binary, where the
 * dynamic linker finds it first. A matching name is counted while its thread sleeps, then reports
 * a temporary failure. Other names pass straight through.
 */
#include "stalling_resolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <string_view>
#include <thread>

namespace ts::test {
namespace {

std::atomic<int> stalled{0};

bool stalls(const char* name) {
    if (!name) return false;
    const std::string_view text(name), domain(kStallingDomain);
    return text.size() > domain.size() && text.ends_with(domain);
}

}  // namespace

int stalledLookups() {
    return stalled;
}

}  // namespace ts::test

extern "C" int getaddrinfo(const char* __restrict name, const char* __restrict service,
                           const struct addrinfo* __restrict hints,
                           struct addrinfo** __restrict result) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the next definition after this one; a plain call would recurse.
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (!ts::test::stalls(name)) return real(name, service, hints, result);
    ++ts::test::stalled;
    std::this_thread::sleep_for(ts::test::kStallSeconds);
    --ts::test::stalled;
    return EAI_AGAIN;
}
