// Driver operations over the online services: ads, the remote record, shares, network.

#include "app/driver.h"

namespace ts {

void addServiceOps(Driver&) {}

}  // namespace ts
