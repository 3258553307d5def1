#pragma once
// A name lookup that never answers, for the tests that shut the network down mid-lookup. The test
// binary puts its own getaddrinfo in front of the C library's: names under kStallingDomain hang
// for kStallSeconds and then fail; every other name goes to the real resolver.

#include <chrono>

namespace ts::test {

inline constexpr const char* kStallingDomain = ".stalls.test";
inline constexpr std::chrono::seconds kStallSeconds{6};

/// Lookups of stalling names now hanging.
int stalledLookups();

}  // namespace ts::test
